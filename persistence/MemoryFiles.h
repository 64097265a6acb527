#pragma once
// Memory files (".t5r"): chosen sections of the calculator memory and a few
// settings as one JSON object, saved where the user says and opened again.
//
// {"ID":"T5R","TYPE":"MEMORY","LOGIC":"RPN"|"ALG", and any of
//  "STK":{X,Y,Z,T,LX}, "FIN":{N,I,PV,PMT,FV,BEG,ODD,GRP},
//  "REG":{R00,N00 .. R99,N99}, "PRG":{"000".."999": non-empty lines},
//  "SETT":{ALGM,NXX,DATE,FIXM,DECS,NDIG}}
//
// Opening reads the whole file into a copy of the state and checks all of it
// before anything is applied: a file that is refused or cannot be used
// changes nothing. The user's file is never renamed or moved.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <string>

namespace File_Actions {

// The sections a memory file is to hold.
struct Sections {
    bool stk = true;   // "Stack Registers"
    bool fin = true;   // "Financial Registers"
    bool regs = true;  // "Storage Registers"
    bool prgm = true;  // "Program Memory"
    bool pref = true;  // "Settings Data"

    bool Any() const { return stk || fin || regs || prgm || pref; }
    static Sections Only(bool Sections::*box) {
        Sections s{false, false, false, false, false};
        s.*box = true;
        return s;
    }
};

// The proposed name of a new memory file.
inline const QString kMemoryFileName = QStringLiteral("Memory.t5r");

// The file's compact UTF-8 text for the chosen sections, from the state
// now, with no line end; members in the order shown above.
QByteArray MemoryFileText(const Sections& sections);
// The object that text reads as.
QJsonObject MemoryFileObject(const Sections& sections);

// Writes the text to `path` atomically (a file there is replaced only once
// the new one is complete). Empty on success, otherwise why not.
QString WriteMemoryFile(const QString& path, const QByteArray& text);

// What opening a memory file came to.
struct OpenResult {
    enum Status {
        Applied,  // every section it holds is in force
        Refused,  // another calculator's or another kind of file: errTitle/errMsg say which
        Unusable  // unreadable, not JSON, or a value the calculator cannot take: `reason`
    } status = Applied;
    std::string errTitle, errMsg;
    QString reason;
};

// Checks the object in full and applies it at once, or applies nothing.
// Redraws nothing: the caller ends the entry and refreshes the face.
OpenResult ApplyMemoryObject(const QJsonObject& object);
// Reads the file whole (within the JSON reader's size limit) and applies it.
// An empty file, or one of blanks alone, cannot be used.
OpenResult OpenMemoryFile(const QString& path);

}  // namespace File_Actions
