#include "app/MemoryFileActions.h"
#include "app/QuitOnSignal.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "persistence/MemoryFiles.h"
#include "persistence/SupportFileIO.h"

namespace File_Actions {

namespace {

ChooseToOpen chooseToOpen;
ChooseToSave chooseToSave;

QString SystemOpen(const Ftypes::FileType& type) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), StartFolder(), type.Filter());
}

QString SystemSave(const Ftypes::FileType& type, const QString& name) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), QDir(StartFolder()).filePath(name), type.Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(type.Suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void Tell(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(Global_Variables::appName), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Report(const std::string& title, const std::string& message) {
    Global_Methods::SetError(title, message);
    Global_Methods::ShowErrorMessage();
}

}  // namespace

// A dialog given a folder that does not exist starts in the program's
// working folder, and the open dialog offers the folder's name as a file.
QString StartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void SetFileDialogs(ChooseToOpen open, ChooseToSave save) {
    chooseToOpen = std::move(open);
    chooseToSave = std::move(save);
}

bool FileSave(const Ftypes::FileType& type, const QString& name, const QByteArray& text) {
    const QString path = chooseToSave ? chooseToSave(type, name) : SystemSave(type, name);
    if (path.isEmpty()) {
        // A quit signal closes the dialog too; the user quit and cancelled
        // nothing, so the tape keeps no error row for it.
        if (!QuitOnSignal::Asked()) Report("File Error", "Can't save the '" + name.toStdString() + "' file");
        return true;
    }
    const QString why = WriteMemoryFile(path, text);
    if (why.isEmpty()) return true;
    Tell(SaveFailure(QStringLiteral("The memory file could not be saved."), QDir::toNativeSeparators(path), why));
    return false;
}

void MemoryLoad() {
    const Ftypes::FileType& type = Ftypes::MemType();
    const QString path = chooseToOpen ? chooseToOpen(type) : SystemOpen(type);
    if (path.isEmpty()) return;
    const OpenResult result = OpenMemoryFile(path);
    switch (result.status) {
        case OpenResult::Applied: return;
        case OpenResult::Refused: Report(result.errTitle, result.errMsg); return;
        case OpenResult::Unusable:
            // The path goes in the message box, never into the error title,
            // which the tape would print.
            Tell(QStringLiteral("The memory file \"%1\" could not be opened: %2.\n\nNothing has been changed.")
                     .arg(QDir::toNativeSeparators(path), result.reason));
            return;
    }
}

void OpenMemoryFileAndRedraw() {
    MemoryLoad();
    Calculator::EndOfEditing();
    enginePort().UpdateDisplay();
}

}  // namespace File_Actions
