#include "resources/FontWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMetaObject>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "resources/ArtCommon.h"

#if VELLUNA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace FontWarmUp {

namespace {

void ListFonts() {
    // Looking up our one family makes Qt read the configuration (if no one
    // has) and list the system's fonts.
    QFontDatabase::hasFamily(Art::Family());
}

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    bool begun = false;
    bool appReady = false;
    bool ending = false;  // the program ends before the application was made
    bool ready = false;   // fonts listed
    std::vector<std::function<void()>> waiting;

    // Joined at the latest when the program ends, so that a program that
    // never draws a letter still ends cleanly.
    ~State() {
        {
            std::lock_guard lock(mutex);
            ending = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }
};

State& S() {
    static State state;
    return state;
}

// Before the application object goes away: a thread still listing fonts
// would find Qt's font database gone.
void JoinAtExit() {
    {
        std::lock_guard lock(S().mutex);
        S().ending = true;
    }
    S().changed.notify_all();
    if (S().thread.joinable()) S().thread.join();
}

// The fonts are listed: hand the waiting work to the GUI thread.
void MarkReady() {
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard lock(S().mutex);
        S().ready = true;
        waiting.swap(S().waiting);
        S().changed.notify_all();
    }
    for (auto& work : waiting) QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

}  // namespace

void Begin() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.begun || s.ready) return;
    s.begun = true;
    if (QCoreApplication::instance()) s.appReady = true;
    qAddPostRoutine(JoinAtExit);
    s.thread = std::thread([] {
#if VELLUNA_HAVE_FONTCONFIG
        // fontconfig is thread-safe; Qt then finds its configuration loaded.
        FcInit();
#endif
        {
            std::unique_lock lock(S().mutex);
            S().changed.wait(lock, [] { return S().appReady || S().ending; });
            if (!S().appReady) return;
        }
        ListFonts();
        MarkReady();
    });
}

void ApplicationReady() {
    {
        std::lock_guard lock(S().mutex);
        S().appReady = true;
    }
    S().changed.notify_all();
}

void Finish() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    if (s.ready) return;
    if (s.begun) {
        s.appReady = true;
        s.changed.notify_all();
        s.changed.wait(lock, [&s] { return s.ready; });
        return;
    }
    // Never begun: list the fonts here, holding the others back meanwhile.
    s.begun = true;
    lock.unlock();
    ListFonts();
    MarkReady();
}

void WhenReady(std::function<void()> ready) {
    {
        std::lock_guard lock(S().mutex);
        if (!S().ready) {
            S().waiting.push_back(std::move(ready));
            ready = nullptr;
        }
    }
    if (ready) {
        ready();
        return;
    }
    Begin();
    ApplicationReady();
}

}  // namespace FontWarmUp
