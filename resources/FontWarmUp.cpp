#include "resources/FontWarmUp.h"

#include <QFontDatabase>
#include <mutex>
#include <thread>

#include "resources/ArtCommon.h"

#if VELLUNA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace FontWarmUp {

namespace {

// Joined at the latest when the program ends, so that a program that never
// draws a letter still ends cleanly.
struct Thread {
    std::thread thread;
    ~Thread() {
        if (thread.joinable()) thread.join();
    }
};

std::thread& Reader() {
    static Thread reader;
    return reader.thread;
}

bool begun = false;

}  // namespace

void Begin() {
#if VELLUNA_HAVE_FONTCONFIG
    if (begun) return;
    begun = true;
    // fontconfig is thread-safe; Qt later finds the configuration loaded and
    // only lists the fonts.
    Reader() = std::thread([] { FcInit(); });
#endif
}

void Finish() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (Reader().joinable()) Reader().join();
        // Looking up our one family makes Qt list the system's fonts now,
        // while nothing waits for it, instead of inside the first paint.
        QFontDatabase::hasFamily(Art::Family());
    });
}

}  // namespace FontWarmUp
