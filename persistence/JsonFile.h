#pragma once
// Reading and writing the program's JSON text files safely. A file is read
// whole into a JSON object or judged unusable; an unusable file is moved aside
// under a new name rather than left for the next save to overwrite. Writing
// goes through a temporary file that replaces the old one only once complete,
// so a crash or a full disk never leaves half a file behind.

#include <QJsonObject>
#include <QString>

namespace JsonFile {

// Larger files are not ours: reading refuses them instead of loading them.
inline constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

struct ReadResult {
    enum Status { Absent, Ok, Unusable } status = Absent;
    QJsonObject object;  // the object read (empty text reads as {})
    QString reason;      // why the file is unusable
    bool empty = false;  // read, and it holds nothing but blanks, or no bytes at all
};

// Reads `path` whole and parses it as one JSON object. Empty or blank text
// is the empty object.
ReadResult Read(const QString& path);

// Moves an unusable file aside as "<name>.unreadable-<date>" (with a number
// added if that name is taken) and returns the new file name, or an empty
// text when it could not be moved; the file is then shielded from being
// overwritten by Write for the rest of the run.
QString SetAside(const QString& path);

// Writes the bytes to `path` atomically (SafeFile::Write), unless the file
// there is shielded. Returns an empty text on success, otherwise why it
// failed.
QString Write(const QString& path, const QByteArray& bytes);

// The message a user reads when a file could not be used at start-up.
QString UnreadableMessage(const QString& path, const QString& reason, const QString& asideName,
                          const QString& consequence);

// Forgets which files were shielded (a new run, or a test).
void ResetShields();

}  // namespace JsonFile
