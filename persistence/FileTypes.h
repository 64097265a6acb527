#pragma once
// The kinds of file the application knows: plain text, and the memory files
// the user saves and opens (".t5r"). Only the memory-file type is ever
// offered in a file dialog.

#include <QList>
#include <QString>
#include <QStringList>

namespace Ftypes {

struct FileType {
    QString name;           // also the dialogs' filter name
    QStringList extensions;
    QString typeCode;       // classic four-letter code, where one exists
    QString mimeType;
    QString conformsTo;
    QString identifier;
    bool declaredHere;      // this application's own type, not one it imports

    // The filter a file dialog shows: "Memory (*.t5r)".
    QString Filter() const;
    // The first extension without its point ("t5r").
    QString Suffix() const;
};

const FileType& Text();
const FileType& MemType();
// Both types, the text type first.
const QList<FileType>& AllFileTypes();

}  // namespace Ftypes
