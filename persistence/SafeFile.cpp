#include "persistence/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

const char* const kNotAFile = "it is not a plain file (a named pipe, a device or the like)";
const char* const kFolder = "it is a folder, not a file";

QString SystemReason() { return qt_error_string(errno); }

// The file's reason for a failed write; a short write leaves none, so the
// caller writes again to learn it.
QString WriteFailure(const QFileDevice& file) {
    const QString why = file.errorString();
    return why.isEmpty() || file.error() == QFileDevice::NoError ? QStringLiteral("not everything could be written")
                                                                  : why;
}

QString LongerThanRead(qint64 maxBytes) {
    return QStringLiteral("and this program reads no file of its kind longer than %1").arg(Limit(maxBytes));
}

}  // namespace

QString Limit(qint64 maxBytes) {
    return QStringLiteral("%1 bytes (%2)").arg(maxBytes).arg(QLocale::c().formattedDataSize(maxBytes, 0));
}

ReadResult Read(const QString& path, qint64 maxBytes) {
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return result;

    result.status = ReadResult::Unusable;
    if (info.isDir()) {
        result.reason = QLatin1String(kFolder);
        return result;
    }
    // Opening a named pipe waits for a writer that never comes, and opening
    // some devices does something: look before opening, and open without
    // waiting in case something else has taken the file's place since.
    if (info.exists() && !info.isFile()) {
        result.reason = QLatin1String(kNotAFile);
        return result;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = SystemReason();
        return result;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.reason = QLatin1String(kNotAFile);
        return result;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        result.reason = QStringLiteral("it is %1 bytes long, %2").arg(st.st_size).arg(LongerThanRead(maxBytes));
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.reason = file.errorString();
        return result;
    }
    // The file may grow between the look and the read: never take more than
    // the limit.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.reason = file.errorString();
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.reason = QStringLiteral("it grew while it was read, %1").arg(LongerThanRead(maxBytes));
        return result;
    }
    result.status = ReadResult::Ok;
    result.bytes = std::move(bytes);
    return result;
}

QString NotAPlainFile(const QString& path) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return QStringLiteral("it is a symbolic link, not a plain file");
    if (S_ISDIR(st.st_mode)) return QLatin1String(kFolder);
    return QLatin1String(kNotAFile);
}

QString Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile buffers by default, and when the buffer's flush fails (a full
    // disk) its commit still replaces the old file with an empty or cut-off
    // one. Unbuffered, every write is checked here; on a short write the next
    // one fails with the system's reason ("No space left on device").
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString why = WriteFailure(file);
            file.cancelWriting();
            return why;
        }
        done += written;
    }
    // Some file systems report a full disk only when the data goes out to
    // it; commit() syncs too but does not look at the result.
    if (!file.flush() || (::fdatasync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : SystemReason();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

QString PutInPlace(const QString& path, const QByteArray& bytes, qint64 maxBytes) {
    const ReadResult there = Read(path, maxBytes);
    if (there.status == ReadResult::Ok && there.bytes == bytes) return {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return QStringLiteral("its folder cannot be made");
    return Write(path, bytes);
}

}  // namespace SafeFile
