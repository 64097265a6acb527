#include "persistence/FileTypes.h"

namespace Ftypes {

QString FileType::Filter() const {
    QStringList patterns;
    for (const QString& ext : extensions) patterns << QLatin1Char('*') + ext;
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

QString FileType::Suffix() const { return extensions.isEmpty() ? QString() : extensions.first().mid(1); }

// Nothing on this desktop needs a type made known in advance: a dialog
// filters by the extensions, so the set is plain data.
const QList<FileType>& AllFileTypes() {
    static const QList<FileType> all = {
        {QStringLiteral("Text"), {QStringLiteral(".txt")}, QStringLiteral("TEXT"), {}, {}, QStringLiteral("txt"), false},
        {QStringLiteral("Memory"), {QStringLiteral(".t5r")}, {}, {}, {}, QStringLiteral("t5r"), true},
    };
    return all;
}

const FileType& Text() { return AllFileTypes()[0]; }
const FileType& MemType() { return AllFileTypes()[1]; }

}  // namespace Ftypes
