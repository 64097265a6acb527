// Zavik-T5R Velluna: the calculator's window, started from here.

#include <QApplication>
#include <QSessionManager>

#include "app/App.h"
#include "app/QuitOnSignal.h"
#include "engine/GlobalVariables.h"

int main(int argc, char** argv) {
    App::Begin();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("4.1.1"));

    // Every way out (the window closed, the ON key, a signal) passes here.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { App::Event_CancelClose(); });
    // The desktop session ending may not let the event loop finish: save
    // now, quietly (a failure is still shown if the quit does come).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager&) { App::SaveForSessionEnd(); });
    QuitOnSignal::Install();

    App::Event_Open();
    return app.exec();
}
