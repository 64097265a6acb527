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

// The largest tape file read, and so the largest written. Rows as the
// calculator prints them average under 20 bytes: this is some four million
// rows, more than twenty years of a few hundred rows a day. A tape that long
// already takes seconds to load and a gigabyte of memory, and only a program
// left running with trace on comes near it, so a larger limit would serve no
// one. A larger file is kept aside like any file that cannot be read.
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
// message. A file that cannot be read (not a plain file, longer than
// `maxBytes`, a read error, text that is not UTF-8) is kept aside under a
// dated name, the tape starts empty and the message says so.
Loaded Load(qint64 maxBytes = kMaxBytes);

struct Saved {
    bool written = false;
    QString message;  // for the user: why it was not written, or which rows it left out
};

// Writes the rows to the file, replacing it only once the new one is
// complete. When that fails, the message begins with "Error Saving Paper
// Tape content". A tape longer than `maxBytes` would never be read again:
// the file then holds its newest rows that fit, and the message says how
// many of the oldest were left out.
Saved Save(const Tape::Rows& rows, qint64 maxBytes = kMaxBytes);

}  // namespace TapeFile
