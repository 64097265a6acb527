#pragma once
// The support folder's lock was made by a calculator on another machine, as
// when the folder is shared between computers or was copied from another
// one: this machine cannot tell whether that calculator still runs, so the
// user decides.

#include "persistence/FolderLock.h"

namespace App {

// Shows who made the lock, when and where it is, and asks. True when the
// user chose "Take Over"; "Quit", the default, Escape and closing the box
// give false, and so does a quit asked for before or while it waits.
bool AskToTakeOver(const File_Actions::LockHolder& holder);

}  // namespace App
