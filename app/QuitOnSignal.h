#pragma once
// A terminal's Ctrl+C, a plain kill or the end of the session's terminal
// quits the calculator the ordinary way, so its state is saved, instead of
// ending the process on the spot.

namespace QuitOnSignal {

// Turns SIGINT, SIGTERM and SIGHUP into a quit of the running event loop.
void Install();

}  // namespace QuitOnSignal
