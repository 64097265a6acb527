#include "app/App.h"

#include <QApplication>
#include <QMessageBox>

#include "app/AppPort.h"
#include "app/MainWindow.h"
#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/qt/DisplayMenu.h"
#include "input/qt/HelpTags.h"
#include "persistence/Session.h"

namespace App {

namespace {

void ShowMessages(const QStringList& messages, QWidget* over) {
    for (const QString& text : messages) {
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(Global_Variables::appName), text,
                        QMessageBox::Ok, over);
        box.exec();
    }
}

}  // namespace

void Event_Open() {
    qApp->setQuitOnLastWindowClosed(true);

    CalcContainer* face = CalcContainer::getInstance();
    static AppPort port(*face);
    installEnginePort(&port);
    face->SetDisplayMenu([face](int, int) { DisplayMenu::Open(face->Display); });

    const QStringList messages = File_Actions::RestoreAtStartUp();

    HelpTags::UpdHelpTagKeyEq(*face);

    // The window is made (and the face laid out at its scale) before the
    // first display is drawn, so the display is drawn once, at the size it
    // is shown at; nothing is on screen before show().
    MainWindow* window = MainWindow::instance();
    Calculator::DisplayX();
    face->DspNumber(QString::fromStdString(Calculator::dspLine));
    face->UpdateDisplay();
    window->show();
    window->activateWindow();
    Global_Variables::bPrint = Settings_Vars::bTrace && Global_Variables::bWinTape;

    if (!messages.isEmpty()) {
        ShowMessages(messages, window);
        window->activateWindow();
    }
}

void Event_CancelClose() { ShowMessages(File_Actions::SaveAtQuit(), nullptr); }

}  // namespace App
