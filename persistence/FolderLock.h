#pragma once
// One calculator per support folder. Two copies on one folder would each
// write their own state at quit, and the last to quit would silently undo
// the other's run; the second copy stands back instead.

#include <QString>

namespace File_Actions {

enum class FolderLock {
    Ours,           // this process holds the folder until it ends
    HeldByAnother,  // a calculator that is still running holds it
    NotPossible,    // no folder, or the lock cannot be written there
};

// Finds the support folder and takes it for the rest of the run. A lock left
// by a copy that ended without releasing it (a crash, a power cut) is taken
// over. When the lock cannot be written at all (a read-only folder), the
// calculator runs unguarded: it could not save there either, and says so at
// quit. Anything in the lock's place that is not a plain file (a folder, a
// named pipe, a symbolic link) is kept aside like any file that cannot be
// used, and `message` (when given) receives what the user is told of it.
FolderLock LockSupportFolder(QString* message = nullptr);

// The name of the lock file in the support folder.
inline const QString kFolderLockName = QStringLiteral("Velluna.lock");

}  // namespace File_Actions
