#pragma once
// What start-up and quit do with the calculator's state and its files, apart
// from the windows: defaults, reset, the two files, the colours; and the two
// saves at quit. Each returns the messages the user must read, in order.

#include <QStringList>

namespace File_Actions {

// Support folder, settings defaults, calculator reset, "Settings.txt", then
// "Memory.txt", then the colours from the brightness now in force.
QStringList RestoreAtStartUp();

// "Settings.txt", then "Memory.txt", whatever became of the first.
QStringList SaveAtQuit();

}  // namespace File_Actions
