#pragma once
// "Select the data to Save": the small dialog in which the user picks the
// sections of a memory file (stack, financial registers, storage registers,
// program, settings). Ok saves them through the system's save dialog;
// Cancel closes it and does nothing else.
//
// File > Save... asks for it with all five sections; the memory pane's
// "Save File..." asks with the one section of its list. There is at most one
// such dialog: asking again while it is open brings that one forward with the
// new choice.

#include <QDialog>
#include <QPointer>

#include "persistence/MemoryFiles.h"

class QCheckBox;
class QPushButton;

class WFileData : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modal to the application, without waiting for it, with
    // its boxes set to `boxes`, and returns it.
    static WFileData* Ask(const File_Actions::Sections& boxes = {});
    // The open dialog, or nullptr.
    static WFileData* Current();

    File_Actions::Sections Chosen() const;
    void SetChosen(const File_Actions::Sections& boxes);

    QCheckBox* cbStk = nullptr;
    QCheckBox* cbFin = nullptr;
    QCheckBox* cbRegs = nullptr;
    QCheckBox* cbPrgm = nullptr;
    QCheckBox* cbPref = nullptr;
    QPushButton* buCancel = nullptr;
    QPushButton* buOk = nullptr;

private:
    WFileData();
    void buOk_Action();
    void buCancel_Action();

    static QPointer<WFileData> open_;
};
