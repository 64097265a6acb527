/*
 * Carries out the engine's requests that only the application can serve, passing each one on to
 * the tape, a message box, the Qt application, the help page, the menu bar or the settings window,
 * and turning the engine's std::string text into QString on the way.
 */
#include "app/AppPort.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/HelpPage.h"
#include "app/MainMenuBar.h"
#include "app/ShowSettings.h"
#include "engine/GlobalVariables.h"
#include "tape/TapeContainer.h"

void AppPort::PrintKey(const std::string& keys, const std::string& display) {
    TapeContainer::getInstance()->PrintKey(QString::fromStdString(keys), QString::fromStdString(display));
}

void AppPort::ShowAlert(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void AppPort::Quit() { QCoreApplication::quit(); }

void AppPort::OpenHelpPage() {
    const HelpPage::Outcome outcome = HelpPage::Open(HelpPage::DefaultPath(), &QDesktopServices::openUrl);
    // A box appears only when the page did not open; the message then says either why it could not
    // be written or where it now lies.
    if (outcome.opened) return;
    QMessageBox box(QMessageBox::Information, QString::fromStdString(Global_Variables::appName),
                    HelpPage::Message(outcome), QMessageBox::Ok);
    // The path is there to be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void AppPort::SetMenusVisible(bool visible) {
    // Before the main window has made its bar, Current() gives nullptr and the call does nothing.
    if (MainMenuBar* bar = MainMenuBar::Current()) bar->SetCalculatorOn(visible);
}

void AppPort::OpenSettings() { ShowSettingsWindow(); }
