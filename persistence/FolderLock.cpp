#include "persistence/FolderLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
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

// The lock's text; empty when there is no plain file to read.
QByteArray LockText(const QString& path) { return SafeFile::Read(path, 4096).bytes; }

// Whether a lock was made on another machine, told as QLockFile tells it
// when it judges a lock stale: by the machine id the lock records when it
// has one, else by the host name. QLockFile leaves such a lock alone, since
// this machine cannot ask its holder whether it still runs.
bool MadeElsewhere(const QByteArray& text, const QString& host) {
    const QList<QByteArray> lines = text.split('\n');
    const QByteArray machine = lines.size() > 3 ? lines[3].trimmed() : QByteArray();
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!machine.isEmpty() && !ours.isEmpty()) return machine != ours;
    return !host.isEmpty() && host != QSysInfo::machineHostName();
}

}  // namespace

SupportFolderLock::SupportFolderLock() = default;
SupportFolderLock::~SupportFolderLock() = default;

FolderLock SupportFolderLock::Take(QString* message) { return InTurn(false, message); }

FolderLock SupportFolderLock::TakeOver(QString* message) { return InTurn(true, message); }

FolderLock SupportFolderLock::InTurn(bool takeOver, QString* message) {
    if (held_) return FolderLock::Ours;
    const QString folder = FindSupportFolder();
    const QString path = SupportFile(kFolderLockName);
    if (path.isEmpty()) return FolderLock::NotPossible;
    const FolderTurn turn(folder);
    // Only the lock the user was shown goes. When it cannot be removed, the
    // folder cannot be written either, and the calculator runs as on a
    // folder where no lock can be made.
    if (takeOver && !elsewhere_.text.isEmpty() && LockText(path) == elsewhere_.text && !QFile::remove(path))
        return FolderLock::NotPossible;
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
        const QDateTime made = QFileInfo(path).lastModified();
        const qint64 age = made.secsTo(QDateTime::currentDateTime());
        if (lock->getLockInfo(&pid, &host, &app)) {
            const QByteArray text = LockText(path);
            if (!MadeElsewhere(text, host)) return FolderLock::HeldByAnother;
            elsewhere_ = {host, pid, made, path, text};
            return FolderLock::HeldElsewhere;
        }
        if (qAbs(age) < 10) return FolderLock::HeldByAnother;
        if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return FolderLock::HeldByAnother;
    }
    held_ = std::move(lock);
    return FolderLock::Ours;
}

}  // namespace File_Actions
