#include "persistence/FolderLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "persistence/FileActions.h"
#include "persistence/JsonFile.h"
#include "persistence/SafeFile.h"

namespace File_Actions {

namespace {

// The folder itself, held exclusively while a copy looks at the lock's
// place, keeps aside what it found there and takes the lock. Copies that
// start together take their turns: what one moves aside is what it looked
// at, never a lock another made meanwhile. Where the folder cannot be held
// (a file system without such locks), copies go on without their turn.
class FolderTurn {
public:
    explicit FolderTurn(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int fd_;
};

}  // namespace

SupportFolderLock::SupportFolderLock() = default;
SupportFolderLock::~SupportFolderLock() = default;

FolderLock SupportFolderLock::Take(QString* message) {
    if (held_) return FolderLock::Ours;
    const QString folder = FindSupportFolder();
    const QString path = SupportFile(kFolderLockName);
    if (path.isEmpty()) return FolderLock::NotPossible;
    const FolderTurn turn(folder);
    // The lock is only ever a plain file. A named pipe in its place would
    // block the lock's open for good, a link to a device would be read
    // without end, and a folder or a broken link would pass for a calculator
    // that is running; none of them can be a lock this program made.
    if (const QString reason = SafeFile::NotAPlainFile(path); !reason.isEmpty()) {
        const QString aside = JsonFile::SetAside(path);
        // Not moved, it is still in the way, unless a copy that does not
        // take its turn moved it first.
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
    held_ = std::move(lock);
    return FolderLock::Ours;
}

}  // namespace File_Actions
