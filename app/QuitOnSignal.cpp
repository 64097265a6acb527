#include "app/QuitOnSignal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace QuitOnSignal {

namespace {

int pipeEnds[2] = {-1, -1};
bool asked = false;
bool loopRunning = false;
bool quitUnderWay = false;
bool askedDuringQuit = false;

// Only an async-signal-safe write happens here; the quit itself runs later
// on the event loop. A full pipe already carries a quit: the byte may go.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

void OnQuitAsked() {
    char bytes[64];
    while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
    }
    asked = true;
    // Once the quit is under way, its saves have been made or have failed
    // and been reported: nothing is lost by ending, and a message about a
    // failed save must not keep a process that was asked again waiting on a
    // user who is not there.
    askedDuringQuit = quitUnderWay;
    // Before the loop runs, quit() does nothing: the request waits for
    // LoopStarts, and a start-up message is taken away rather than left
    // waiting on a user who asked to quit.
    if (loopRunning && !quitUnderWay)
        QCoreApplication::quit();
    else if (auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        message->reject();
}

}  // namespace

void Install() {
    if (pipeEnds[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
    auto* notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &OnQuitAsked);
    // Connected before the quit's own work, so that it is known to be under
    // way while that work runs.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, notifier,
                     [] { quitUnderWay = true; });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool Asked() { return asked; }

bool AskedDuringQuit() { return askedDuringQuit; }

void LoopStarts() {
    loopRunning = true;
    if (asked) QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace QuitOnSignal
