#pragma once
// A terminal's Ctrl+C, a plain kill or the end of the session's terminal
// quits the calculator the ordinary way, so its state is saved, instead of
// ending the process on the spot; also when the signal comes before the
// event loop runs, while start-up is still busy or a start-up message waits.
// Once the quit is under way, a further signal ends the run at once: the
// quit's messages that still wait for a click are dropped.

namespace QuitOnSignal {

// Turns SIGINT, SIGTERM and SIGHUP into a quit. Before LoopStarts a signal
// only takes away a start-up message that is waiting and is kept for later.
void Install();

// Whether a quit signal has come.
bool Asked();

// Whether a quit signal came while the quit was already under way: the
// messages still to be shown are not.
bool AskedDuringQuit();

// The event loop is about to run: a signal that came before quits through
// it at once, and later ones quit it directly.
void LoopStarts();

}  // namespace QuitOnSignal
