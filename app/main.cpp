// Zavik-T5R Velluna: the calculator's window, started from here.

#include <QApplication>

#include "app/App.h"

int main(int argc, char** argv) {
    App::Begin();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("4.1.1"));
    return App::Run();
}
