// Zavik-T5R Velluna: the calculator's window, started from here.

#include "app/App.h"
#include "app/LastChance.h"

int main(int argc, char** argv) {
    App::Begin();
    Application app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("4.1.1"));
    return App::Run();
}
