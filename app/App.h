#pragma once
// The application's start and end: what happens before the main window
// appears, and what is saved when the application quits.

#include <QStringList>

namespace App {

// First thing in main, before the application object exists: the
// application's names.
void Begin();

// Support folder, defaults, the two files, key help tags, colours, the first
// display, then the main window, shown. Messages about files that could not
// be used follow once the window is up, after `earlier` (what the run found
// before start-up, such as the support folder's lock).
void Event_Open(const QStringList& earlier = {});

// Saves "Settings.txt", then "Memory.txt", then the paper tape's
// "PaperData.txt", and shows what could not be saved. It never stops the
// quit.
void Event_CancelClose();

// The desktop session is ending and may not let the event loop finish: the
// same three files saved now, quietly (the quit, if it comes, saves again
// and shows what failed).
void SaveForSessionEnd();

// The run, once the application object exists: one calculator per support
// folder (a second copy says the calculator is already running and ends
// without touching the files; a lock made on another machine is the user's
// to take over or leave), the quit wired to Event_CancelClose whichever
// way it is asked for, Event_Open, then the event loop. Returns the exit
// code. Everything the run made is released before it returns.
int Run();

}  // namespace App
