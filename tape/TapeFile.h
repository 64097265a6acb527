#pragma once
// "PaperData.txt" in the support folder: the tape between runs. UTF-8 without
// a byte-order mark, one line per row, oldest first: keystroke text, TAB,
// display text, LF (the last line too). An empty tape is an empty file.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "tape/TapeRow.h"

namespace TapeFile {

inline const QString kFileName = QStringLiteral("PaperData.txt");

// A tape file larger than this is not read (about two million rows): it is
// kept aside like any file that cannot be read.
inline constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// The file's bytes for these rows.
QByteArray Encode(const Tape::Rows& rows);

// The rows of a file's text. A line without a TAB is all keystroke text;
// text after a second TAB is dropped; one CR before the LF is dropped too, so
// a file that went through an editor using CR LF reads the same; a last line
// without its LF still counts.
Tape::Rows Decode(QStringView text);

struct Loaded {
    Tape::Rows rows;
    QString message;  // for the user when the file could not be used
};

// Reads the file of the support folder. No file is an empty tape, without a
// message. A file that cannot be read (not a plain file, too large, a read
// error, text that is not UTF-8) is kept aside under a dated name, the tape
// starts empty and the message says so.
Loaded Load();

// Writes the rows to the file, replacing it only once the new one is
// complete. Returns the message to show when that failed, beginning with
// "Error Saving Paper Tape content"; empty when it was saved.
QString Save(const Tape::Rows& rows);

}  // namespace TapeFile
