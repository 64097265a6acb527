#include "app/RunScope.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace App {

RunScope::~RunScope() {
    // A window with a parent (a dialog over the main window) goes with it.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->parentWidget()) windows << window;
    for (const QPointer<QWidget>& window : windows) delete window.data();
}

}  // namespace App
