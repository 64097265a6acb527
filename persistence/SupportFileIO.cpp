/*
 * Loads and saves one support-folder file and turns each failure into a user message. An absent
 * folder or file loads silently, while a file that fails to parse or that apply rejects is set
 * aside and reported.
 */
#include "persistence/SupportFileIO.h"

#include "persistence/JsonFile.h"

namespace File_Actions {

QString SaveFailure(const QString& title, const QString& path, const QString& reason) {
    QString why = reason.trimmed();
    while (why.endsWith(QLatin1Char('.'))) why.chop(1);
    return QStringLiteral("%1\n\n%2: %3.").arg(title, path, why);
}

QString SaveToSupportFile(const QString& name, const QByteArray& bytes, const QString& title) {
    const QString path = SupportFile(name);
    if (path.isEmpty())
        return SaveFailure(title, name, QStringLiteral("there is no folder for the calculator's files"));
    const QString why = JsonFile::Write(path, bytes);
    return why.isEmpty() ? QString() : SaveFailure(title, path, why);
}

LoadNote LoadSupportFile(const QString& name, const QString& consequence, const ApplyObject& apply) {
    LoadNote note;
    const QString path = SupportFile(name);
    if (path.isEmpty()) return note;
    const JsonFile::ReadResult read = JsonFile::Read(path);
    if (read.status == JsonFile::ReadResult::Absent) return note;
    note.found = true;
    QString reason = read.reason;
    // apply runs only on a parsed object; a read error keeps read.reason, while apply may replace
    // the reason with its own.
    if (read.status == JsonFile::ReadResult::Ok && apply(read.object, reason)) {
        note.applied = true;
        return note;
    }
    note.message = JsonFile::UnreadableMessage(path, reason, JsonFile::SetAside(path), consequence);
    return note;
}

}  // namespace File_Actions
