#pragma once
// The support folder and the two files the calculator keeps in it between
// runs: "Settings.txt" (the settings store, the window scale and panes, the
// keyboard equivalents) and "Memory.txt" (stack, financial registers, storage
// registers with their counts, program lines). Both are read once at start-up
// and written at quit.
//
// Reading goes into a staging copy that is checked in full before anything is
// applied: a file that cannot be used changes nothing, is moved aside, and the
// returned message tells the user so. Saving returns the message to show when
// the file could not be written.

#include <QString>

namespace File_Actions {

// Finds or creates the support folder (ZavikSoftware/Zavik-T5R Velluna in the
// user's data folder) and stores its path in Global_Variables::AppFolder.
// Returns the path; empty when the user has no data folder.
QString FindSupportFolder();

// Path of a file in the support folder.
QString SupportFile(const QString& name);

// What reading a file at start-up came to.
struct LoadNote {
    bool found = false;    // the file existed
    bool applied = false;  // its values are in force
    QString message;       // for the user; empty when nothing went wrong
};

LoadNote SettingsAutoLoad();
LoadNote MemoryAutoLoad();

// Each returns the message to show when the file could not be written,
// beginning with "Error Saving 'Settings'" or "Error Saving 'Memory'";
// empty when it was saved.
QString SettingsAutoSave();
QString MemoryAutoSave();

}  // namespace File_Actions
