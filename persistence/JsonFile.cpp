/*
 * Reads a file through SafeFile and treats blank text as an empty object; anything else must parse
 * as one JSON object or gets a stated reason. Unusable files are renamed aside. A file that cannot
 * be moved goes into a set of absolute paths, which Write checks before saving. SetAside must
 * therefore run before Write for that file to be protected, and ResetShields empties the set.
 */
#include "persistence/JsonFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include "persistence/SafeFile.h"

namespace JsonFile {

namespace {
// Paths are stored absolute, so two spellings of one file match.
QSet<QString> shielded;

// Only space, tab, CR and LF count as blank, and no bytes at all also counts as blank.
bool Blank(const QByteArray& bytes) {
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}
// Renamed as it stands: a broken or looping symbolic link is moved like a
// file, where QFile would first look through it and find nothing. Whatever
// took the new name meanwhile is not replaced.
bool MoveAside(const QString& path, const QString& target) {
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(target);
    // RENAME_NOREPLACE fails instead of replacing a file that took the target name after SetAside
    // chose it.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    // A file system that cannot promise that still renames.
    return (errno == EINVAL || errno == ENOSYS) && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink() &&
           ::rename(from.constData(), to.constData()) == 0;
}

}  // namespace

ReadResult Read(const QString& path) {
    ReadResult result;
    const SafeFile::ReadResult file = SafeFile::Read(path, kMaxBytes);
    if (file.status == SafeFile::ReadResult::Absent) return result;

    // Every return from here on reports Unusable unless it sets Ok.
    result.status = ReadResult::Unusable;
    if (file.status == SafeFile::ReadResult::Unusable) {
        result.reason = file.reason;
        return result;
    }
    if (Blank(file.bytes)) {
        result.status = ReadResult::Ok;
        result.empty = true;
        return result;
    }
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        result.reason = QStringLiteral("its text is not valid JSON (%1 at character %2)")
                            .arg(error.errorString())
                            .arg(error.offset);
        return result;
    }
    // Valid JSON that is an array or a bare value, such as [1], still fails here.
    if (!doc.isObject()) {
        result.reason = QStringLiteral("its text is not a JSON object");
        return result;
    }
    result.status = ReadResult::Ok;
    result.object = doc.object();
    return result;
}

QString SetAside(const QString& path) {
    const QString base = path + QStringLiteral(".unreadable-") + QDate::currentDate().toString(Qt::ISODate);
    QString target = base;
    // It tries the plain name, then -2 up to -999. The symlink test catches a broken link, which
    // exists() reports as absent.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        if (n > 999) {
            target.clear();
            break;
        }
        target = base + QStringLiteral("-%1").arg(n);
    }
    if (!target.isEmpty() && MoveAside(path, target)) return QFileInfo(target).fileName();
    // This is also reached when every candidate name is taken.
    shielded.insert(QFileInfo(path).absoluteFilePath());
    return {};
}

QString Write(const QString& path, const QByteArray& bytes) {
    if (shielded.contains(QFileInfo(path).absoluteFilePath()))
        return QStringLiteral("the file already there could not be read at start-up and could not be moved aside, "
                              "so it is left as it is");
    return SafeFile::Write(path, bytes);
}

QString UnreadableMessage(const QString& path, const QString& reason, const QString& asideName,
                          const QString& consequence) {
    const QFileInfo info(path);
    QString text = QStringLiteral("\"%1\" could not be used: %2.").arg(info.fileName(), reason);
    if (!asideName.isEmpty())
        text += QStringLiteral("\n\nIt has been kept as \"%1\" in %2.").arg(asideName, info.absolutePath());
    else
        text += QStringLiteral("\n\nIt could not be renamed, so it is left untouched in %1 and will not be "
                               "overwritten when the calculator quits.")
                    .arg(info.absolutePath());
    // The paragraphs are separated by a blank line, and the consequence always comes last.
    text += QStringLiteral("\n\n") + consequence;
    return text;
}

void ResetShields() { shielded.clear(); }

}  // namespace JsonFile
