#include "tape/TapeFile.h"

#include <QStringDecoder>

#include "persistence/FileActions.h"
#include "persistence/JsonFile.h"
#include "persistence/SafeFile.h"
#include "persistence/SupportFileIO.h"

namespace TapeFile {

QByteArray Encode(const Tape::Rows& rows) {
    QByteArray bytes;
    qsizetype size = 0;
    for (const Tape::Row& row : rows) size += row.keys.size() + row.display.size() + 2;
    bytes.reserve(size);
    for (const Tape::Row& row : rows) {
        bytes += row.keys.toUtf8();
        bytes += '\t';
        bytes += row.display.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

Tape::Rows Decode(QStringView text) {
    Tape::Rows rows;
    qsizetype start = 0;
    const qsizetype end = text.size();
    while (start < end) {
        qsizetype lineEnd = text.indexOf(u'\n', start);
        const qsizetype next = lineEnd < 0 ? end : lineEnd + 1;
        if (lineEnd < 0) lineEnd = end;
        QStringView line = text.sliced(start, lineEnd - start);
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            rows.push_back({line.toString(), QString()});
        } else {
            QStringView display = line.sliced(tab + 1);
            const qsizetype second = display.indexOf(u'\t');
            if (second >= 0) display.truncate(second);
            rows.push_back({line.first(tab).toString(), display.toString()});
        }
        start = next;
    }
    return rows;
}

Loaded Load() {
    Loaded loaded;
    const QString path = File_Actions::SupportFile(kFileName);
    if (path.isEmpty()) return loaded;
    const SafeFile::ReadResult file = SafeFile::Read(path, kMaxBytes);
    if (file.status == SafeFile::ReadResult::Absent) return loaded;
    QString reason = file.reason;
    if (file.status == SafeFile::ReadResult::Ok) {
        // The bytes are the whole file: a sequence cut off at its end is
        // invalid, not the start of more to come, which a decoder with state
        // would keep back without an error.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(file.bytes);
        if (!utf8.hasError()) {
            loaded.rows = Decode(text);
            return loaded;
        }
        reason = QStringLiteral("its text is not UTF-8");
    }
    loaded.message = JsonFile::UnreadableMessage(path, reason, JsonFile::SetAside(path),
                                                 QStringLiteral("The paper tape starts empty."));
    return loaded;
}

QString Save(const Tape::Rows& rows) {
    return File_Actions::SaveToSupportFile(kFileName, Encode(rows), QStringLiteral("Error Saving Paper Tape content"));
}

}  // namespace TapeFile
