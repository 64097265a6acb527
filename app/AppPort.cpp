#include "app/AppPort.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "engine/GlobalVariables.h"

void AppPort::ShowAlert(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void AppPort::Quit() { QCoreApplication::quit(); }

void AppPort::OpenHelpPage() { QDesktopServices::openUrl(QUrl(QString::fromStdString(Global_Variables::appWebPage))); }
