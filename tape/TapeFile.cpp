#include "tape/TapeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "persistence/FileActions.h"
#include "persistence/JsonFile.h"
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

namespace {

// The file's text, or why it cannot be used.
bool ReadText(const QString& path, QString& text, QString& reason) {
    const QFileInfo info(path);
    if (info.isDir()) {
        reason = QStringLiteral("it is a folder, not a file");
        return false;
    }
    // A named pipe or a device would block the read or never end it.
    if (info.exists() && !info.isFile()) {
        reason = QStringLiteral("it is not a plain file");
        return false;
    }
    if (info.size() > kMaxBytes) {
        reason = QStringLiteral("it is %1 bytes long, more than the %2 bytes a tape may have")
                     .arg(info.size())
                     .arg(kMaxBytes);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // The size may have changed since the look: never take more than the limit.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    if (bytes.size() > kMaxBytes) {
        reason = QStringLiteral("it is more than the %1 bytes a tape may have").arg(kMaxBytes);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8(bytes);
    if (utf8.hasError()) {
        reason = QStringLiteral("its text is not UTF-8");
        return false;
    }
    return true;
}

}  // namespace

Loaded Load() {
    Loaded loaded;
    const QString path = File_Actions::SupportFile(kFileName);
    if (path.isEmpty()) return loaded;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return loaded;
    QString text, reason;
    if (ReadText(path, text, reason)) {
        loaded.rows = Decode(text);
        return loaded;
    }
    loaded.message = JsonFile::UnreadableMessage(path, reason, JsonFile::SetAside(path),
                                                 QStringLiteral("The paper tape starts empty."));
    return loaded;
}

QString Save(const Tape::Rows& rows) {
    return File_Actions::SaveToSupportFile(kFileName, Encode(rows), QStringLiteral("Error Saving Paper Tape content"));
}

}  // namespace TapeFile
