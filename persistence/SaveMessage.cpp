/*
 * Builds the message for a file that could not be saved, and writes files of the support folder,
 * turning any failure into that message.
 */
#include "persistence/SaveMessage.h"

#include "persistence/FileActions.h"
#include "persistence/JsonFile.h"

namespace File_Actions {

QString SaveFailure(const QString& title, const QString& path, const QString& reason) {
    // For example, title "Error Saving 'x'", path "/d/f" and reason "disk full" give the title, a
    // blank line, then "/d/f: disk full.".
    return QStringLiteral("%1\n\n%2: %3.").arg(title, path, reason);
}

QString SaveToSupportFile(const QString& name, const QByteArray& bytes, const QString& title) {
    const QString path = SupportFile(name);
    // With no folder there is no path, so the bare name is shown.
    if (path.isEmpty())
        return SaveFailure(title, name, QStringLiteral("there is no folder for the calculator's files"));
    const QString why = JsonFile::Write(path, bytes);
    return why.isEmpty() ? QString() : SaveFailure(title, path, why);
}

}  // namespace File_Actions
