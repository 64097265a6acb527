#pragma once
// Whole files read and written so that nothing the user stored is lost to a
// fault on the way: a file is read only when it is an ordinary file (a named
// pipe or a device in its place would block or never end), and written
// through a temporary file that replaces the old one only after every byte
// of it is known to be on the disk. Every file the calculator keeps goes
// through here.

#include <QByteArray>
#include <QString>

namespace SafeFile {

struct ReadResult {
    enum Status { Absent, Ok, Unusable } status = Absent;
    QByteArray bytes;  // the whole file when Ok
    QString reason;    // why the file cannot be used when Unusable
};

// Reads the file at `path` whole. Absent when nothing is there; Unusable
// when it is a folder, a named pipe, a device or the like, longer than
// `maxBytes`, or cannot be read. Never blocks on what it finds there.
ReadResult Read(const QString& path, qint64 maxBytes);

// Why what is at `path` is not a plain file, looked at without following a
// symbolic link; empty when nothing is there or a plain file is.
QString NotAPlainFile(const QString& path);

// A size limit as the user reads it: "67108864 bytes (64 MiB)".
QString Limit(qint64 maxBytes);

// Writes `bytes` to `path` atomically: either the whole new file is there
// afterwards, or the old one (if any) is untouched. Returns an empty text on
// success, otherwise the reason the system gave, for instance "No space left
// on device".
QString Write(const QString& path, const QByteArray& bytes);

// Makes the file at `path` hold `bytes`, with its folder, writing it only
// when it is missing or holds anything else (a file longer than `maxBytes`
// in its place is not ours and is replaced). The same texts as Write.
QString PutInPlace(const QString& path, const QByteArray& bytes, qint64 maxBytes);

}  // namespace SafeFile
