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
    // A long tape is millions of rows: grown one at a time, the list would
    // be moved to new memory over and over.
    rows.reserve(static_cast<size_t>(text.count(u'\n')) + 1);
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

Loaded Load(qint64 maxBytes) {
    Loaded loaded;
    const QString path = File_Actions::SupportFile(kFileName);
    if (path.isEmpty()) return loaded;
    const SafeFile::ReadResult file = SafeFile::Read(path, maxBytes);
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

Saved Save(const Tape::Rows& rows, qint64 maxBytes) {
    QByteArray bytes = Encode(rows);
    qsizetype left = 0;
    if (bytes.size() > maxBytes) {
        // Every row ends with its LF: the rows kept begin after the first LF
        // from which the rest fits.
        const qsizetype from = bytes.indexOf('\n', bytes.size() - maxBytes - 1) + 1;
        left = QByteArrayView(bytes).first(from).count('\n');
        bytes.remove(0, from);
    }
    Saved saved;
    saved.message =
        File_Actions::SaveToSupportFile(kFileName, bytes, QStringLiteral("Error Saving Paper Tape content"));
    saved.written = saved.message.isEmpty();
    if (saved.written && left > 0) {
        const qsizetype kept = static_cast<qsizetype>(rows.size()) - left;
        saved.message =
            QStringLiteral("Paper Tape saved without its oldest rows\n\nThe tape is longer than the %1 that \"%2\" "
                           "may hold, so %3 not kept: %4.")
                .arg(SafeFile::Limit(maxBytes), File_Actions::SupportFile(kFileName),
                     left == 1 ? QStringLiteral("its oldest row was")
                               : QStringLiteral("its %1 oldest rows were").arg(left),
                     kept == 0   ? QStringLiteral("the file is empty")
                     : kept == 1 ? QStringLiteral("the file holds the newest row")
                                 : QStringLiteral("the file holds the newest %1 rows").arg(kept));
    }
    return saved;
}

}  // namespace TapeFile
