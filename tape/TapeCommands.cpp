// The tape's four tool commands: Print the current value (or, in program
// mode, the line shown), Trace on and off, Copy the tape to the clipboard,
// Clear it. Each runs on the button's press.

#include <QClipboard>
#include <QGuiApplication>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "tape/TapeContainer.h"
#include "tape/TapeList.h"
#include "tape/buToolMaster.h"

// The press is heard and seen before the command runs.
void TapeContainer::PressLook(buToolMaster& button, int64_t sound) {
    Global_Methods::PlaySound(sound);
    button.down = true;
    button.Redraw();
}

// Prints even while printing is off, and leaves the face as it is.
bool TapeContainer::buPrintDsp_MouseDown(buToolMaster& button) {
    PressLook(button, 6);
    if (Calculator::bPrgMode) {
        PrintKey(QString::fromStdString(Calculator::dspLine), QStringLiteral("L"));
    } else {
        Calculator::EndOfEditing();
        PrintKey(QStringLiteral("X = ") + QString::fromStdString(Global_Methods::Display(Calculator::Stk[1])),
                 QStringLiteral("L"));
    }
    return true;
}

// The new look shows from the release's redraw on.
bool TapeContainer::buTrace_MouseDown(buToolMaster& button) {
    PressLook(button, 0);
    Settings_Vars::bTrace = !Settings_Vars::bTrace;
    button.bSelect = Settings_Vars::bTrace;
    Global_Variables::bPrint = Settings_Vars::bTrace;
    return true;
}

QString TapeContainer::CopyText(const Tape::Rows& rows) {
    QString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += u'\r';
        text += rows[i].keys;
        text += u'\t';
        text += rows[i].display;
    }
    return text;
}

// An empty tape has nothing to copy: the clipboard keeps what it held.
bool TapeContainer::buCopy_MouseDown(buToolMaster& button) {
    PressLook(button, 0);
    if (lbList->RowCount() > 0) QGuiApplication::clipboard()->setText(CopyText(lbList->Rows()));
    return true;
}

// No confirmation and no undo; the file follows at quit.
bool TapeContainer::buClear_MouseDown(buToolMaster& button) {
    PressLook(button, 0);
    lbList->DeleteAllRows();
    return true;
}
