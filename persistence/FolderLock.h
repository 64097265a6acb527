#pragma once
// One calculator per support folder. Two copies on one folder would each
// write their own state at quit, and the last to quit would silently undo
// the other's run; the second copy stands back instead.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace File_Actions {

enum class FolderLock {
    Ours,           // this process holds the folder
    HeldByAnother,  // a calculator that is still running holds it
    HeldElsewhere,  // a calculator on another machine made the lock: whether
                    // it still runs cannot be told from here
    NotPossible,    // no folder, or the lock cannot be written there
};

// Who made a lock on another machine, as the lock says.
struct LockHolder {
    QString host;
    qint64 pid = 0;
    QDateTime made;  // the lock file's time
    QString path;    // the lock file
    QByteArray text;  // the lock as it was found
};

// The support folder's lock, held for as long as this lives: the run keeps
// it until it returns, when the lock is let go and its file removed.
class SupportFolderLock {
public:
    SupportFolderLock();
    ~SupportFolderLock();
    SupportFolderLock(const SupportFolderLock&) = delete;
    SupportFolderLock& operator=(const SupportFolderLock&) = delete;

    // Finds the support folder and takes it. A lock left by a copy that ended
    // without releasing it (a crash, a power cut) is taken over. When the
    // lock cannot be written at all (a read-only folder), the calculator runs
    // unguarded: it could not save there either, and says so at quit.
    // Anything in the lock's place that is not a plain file (a folder, a
    // named pipe, a symbolic link) is kept aside like any file that cannot be
    // used, and `message` (when given) receives what the user is told of it.
    // A lock made on another machine is left to the user: Take says
    // HeldElsewhere, Elsewhere() says whose it is, and TakeOver removes it
    // and takes the folder, unless the lock there has changed meanwhile; a
    // new one is judged as Take judges it.
    FolderLock Take(QString* message = nullptr);
    FolderLock TakeOver(QString* message = nullptr);
    const LockHolder& Elsewhere() const { return elsewhere_; }

private:
    FolderLock InTurn(bool takeOver, QString* message);

    std::unique_ptr<QLockFile> held_;
    LockHolder elsewhere_;
};

// The name of the lock file in the support folder.
inline const QString kFolderLockName = QStringLiteral("Velluna.lock");

}  // namespace File_Actions
