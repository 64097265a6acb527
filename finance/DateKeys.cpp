#include "finance/DateKeys.h"

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "finance/DateBrain.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintRow;

void SetFormat(const char* format, const char* keys, const char* layout) {
    Global_Methods::PrintPendingEntry();
    Settings_Vars::fDate = format;
    EndOfEditing();
    PrintRow(keys, layout);
}

// The common start of the two date computations: the pending entry, the
// title, and in algebraic entry the pending operations, whose own error
// stops the key before any date is read.
bool StartDateKey(const char* title) {
    Global_Methods::PrintPendingEntry();
    Global_Variables::bError = false;
    Global_Variables::errTitle = title;
    if (Settings_Vars::bALG) CalcPrevious(true);
    return !Global_Variables::bError;
}

}  // namespace

void Key434() { SetFormat("D.MY", "Set [ DMY ] ", "DD.MMYYYY"); }

void Key435() { SetFormat("M.DY", "Set [ MDY ] ", "MM.DDYYYY"); }

void Key4316() {
    if (!StartDateKey("ERROR: 'DATE' calculation")) return;
    DateBrain date(Stk[2]);
    if (Global_Variables::bError) return;
    const std::string text = date.AddDays(Stk[1]);
    if (Global_Variables::bError) return;
    if (!Settings_Vars::bALG) Stk[0] = Stk[1];
    Stk[2] = date.DateValue();
    DropStack();
    EndOfEditing();
    // The date text stays on the display until the next key rebuilds it.
    dspLine = text;
    PrintRow("[ DATE ] =", text);
}

void Key4326() {
    if (!StartDateKey("ERROR: '\u2206DYS' calculation")) return;
    DateBrain first(Stk[2]);
    if (Global_Variables::bError) return;
    DateBrain second(Stk[1]);
    if (Global_Variables::bError) return;
    if (!Settings_Vars::bALG) Stk[0] = Stk[1];
    Stk[1] = second.DaysTotal("ACT") - first.DaysTotal("ACT");
    Stk[2] = second.DeltaDays360(first);
    EndOfEditing();
    PrintRow("[ \u2206DYS ]\u2083\u2086\u2080 =", Display(Stk[2]));
    PrintRow("[ \u2206DYS ]\u2083\u2086\u2085 =", Display(Stk[1]));
}

}  // namespace Calculator
