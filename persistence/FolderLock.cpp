#include "persistence/FolderLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

#include "persistence/FileActions.h"
#include "persistence/JsonFile.h"
#include "persistence/SafeFile.h"

namespace File_Actions {

FolderLock LockSupportFolder(QString* message) {
    // Released, and its file removed, when the process ends normally.
    static std::unique_ptr<QLockFile> held;
    if (held) return FolderLock::Ours;
    FindSupportFolder();
    const QString path = SupportFile(kFolderLockName);
    if (path.isEmpty()) return FolderLock::NotPossible;
    // The lock is only ever a plain file. A named pipe in its place would
    // block the lock's open for good, a link to a device would be read
    // without end, and a folder or a broken link would pass for a calculator
    // that is running; none of them can be a lock this program made.
    if (const QString reason = SafeFile::NotAPlainFile(path); !reason.isEmpty()) {
        const QString aside = JsonFile::SetAside(path);
        // Not moved, it is still in the way, unless another copy starting at
        // the same moment moved it first.
        const bool inTheWay = aside.isEmpty() && !SafeFile::NotAPlainFile(path).isEmpty();
        if (message && (inTheWay || !aside.isEmpty()))
            *message = JsonFile::UnreadableMessage(
                path, reason, aside,
                inTheWay ? QStringLiteral("The calculator starts without its lock: a second copy started on the "
                                          "same folder would not be stopped.")
                         : QStringLiteral("The calculator has made a new lock and starts as usual."));
        if (inTheWay) return FolderLock::NotPossible;
    }
    auto lock = std::make_unique<QLockFile>(path);
    // A calculator stays open for days: the lock's age says nothing. Only a
    // holder that no longer runs makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) return FolderLock::NotPossible;
        // A lock that names no holder was cut short as it was made (a crash,
        // a full disk); once it is more than a moment old, nobody holds it.
        qint64 pid = 0;
        QString host, app;
        const qint64 age = QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime());
        if (lock->getLockInfo(&pid, &host, &app) || qAbs(age) < 10) return FolderLock::HeldByAnother;
        if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return FolderLock::HeldByAnother;
    }
    held = std::move(lock);
    return FolderLock::Ours;
}

}  // namespace File_Actions
