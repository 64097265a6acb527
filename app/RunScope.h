#pragma once
// One run of the application. Everything the run makes is released when the
// run ends, while the application object is still whole, in this order: the
// threads that speak to the sound server and the speech service are told to
// end, and share one short wait from then on; then every window (with the
// panes in it, the engine port that the face holds, and the port's speaker
// and timers), then what was kept between uses (sounds, rasters, shaped
// letters). Whatever runs the application (its main, a test program, a
// benchmark) holds one from just after the application object is made to
// just before it goes.

#include "resources/RunKeeper.h"

namespace App {

class RunScope {
public:
    RunScope() = default;
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RunKeeper kept_;
};

}  // namespace App
