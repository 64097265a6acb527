#pragma once
// The memory files as the user meets them: the system's open and save
// dialogs, writing the chosen file, opening one and telling why a file was
// refused or could not be used. The section dialog (WFileData) saves through
// FileSave; File > Open... and the memory pane's "Load File..." open through
// MemoryLoad.

#include <QByteArray>
#include <QString>
#include <functional>

#include "persistence/FileTypes.h"

namespace File_Actions {

// What the open and save dialogs return: the chosen path, or an empty text
// when the user cancelled. Tests put their own in; nullptr brings back the
// system's dialogs.
using ChooseToOpen = std::function<QString(const Ftypes::FileType& type)>;
using ChooseToSave = std::function<QString(const Ftypes::FileType& type, const QString& proposedName)>;
void SetFileDialogs(ChooseToOpen open, ChooseToSave save);

// Where the system's open and save dialogs start: the user's documents
// folder, or the home folder when there is no documents folder.
QString StartFolder();

// Asks where to save a file of type `type`, proposing `name`, and writes
// `text` there. True when the caller may go on: the file was written, or the
// user cancelled (reported as "File Error" / "Can't save the '<name>' file",
// except when a quit signal closed the dialog).
// False when the file could not be written: the user has been told which
// file and why.
bool FileSave(const Ftypes::FileType& type, const QString& name, const QByteArray& text);

// Asks for a memory file and applies it. A cancelled dialog says nothing; a
// file of another calculator or kind is reported as a calculator error; a
// file that cannot be read or used is explained in a message box. Either way
// nothing of a refused file is applied. Redraws nothing: the caller ends the
// entry in progress and refreshes the face (OpenMemoryFileAndRedraw does).
void MemoryLoad();

// MemoryLoad, then the end of the entry in progress and the face redrawn,
// also when the user cancelled or the file was refused.
void OpenMemoryFileAndRedraw();

}  // namespace File_Actions
