#include "app/RunScope.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "resources/ServiceThread.h"

namespace App {

RunScope::~RunScope() {
    // The sound and speech threads are told to end before anything waits
    // for either, so that a quit waits for both services at once.
    ServiceThread::EndAllBy(ServiceThread::Clock::now() + ServiceThread::kLetGo);
    // A window with a parent (a dialog over the main window) goes with it.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->parentWidget()) windows << window;
    for (const QPointer<QWidget>& window : windows) delete window.data();
}

}  // namespace App
