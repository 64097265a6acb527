#pragma once
// The system's fonts, made ready off the GUI thread. Before Qt can draw its
// first letter, fontconfig reads its configuration and font caches and Qt
// lists the fonts: several times as long as everything else the face does
// before its first paint. When the face's first paint needs no letter drawn
// (its pictures come from the start-up snapshot), that work runs beside it
// or after it; otherwise it is begun before the application object exists.

#include <functional>

namespace FontWarmUp {

// Starts the reading on a thread of its own. Before the application object
// exists the thread reads fontconfig's configuration and then waits for
// ApplicationReady to list the fonts with Qt. A second call does nothing.
void Begin();

// The application object exists: the thread may list the fonts now.
void ApplicationReady();

// Waits until the fonts are ready, reading them here when Begin was never
// called. Needs the application object. Anything drawing a letter calls it
// first, so that Qt never reads the configuration a second time beside the
// thread. Later calls return at once; safe on any thread.
void Finish();

// Runs `ready` on the GUI thread once the fonts are ready (at once if they
// are). Begins the reading if it has not begun.
void WhenReady(std::function<void()> ready);

}  // namespace FontWarmUp
