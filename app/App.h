#pragma once
// The application's start and end: what happens before the main window
// appears, and what is saved when the application quits.

namespace App {

// What can start before the application object exists: reading the system's
// font configuration, on a thread of its own. First thing in main.
void Begin();

// Support folder, defaults, the two files, key help tags, colours, the first
// display, then the main window, shown. Messages about files that could not
// be used follow once the window is up.
void Event_Open();

// Saves "Settings.txt", then "Memory.txt", and shows what could not be
// saved. It never stops the quit.
void Event_CancelClose();

}  // namespace App
