// Program memory: storing steps, and the keys that act on program memory at
// once in both modes (P/R, CLEAR PRGM, MEM, BST, GTO . nnn).

#include <algorithm>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"
#include "engine/Port.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "engine/StepCode.h"
#include "engine/Undo.h"

namespace Calculator {

namespace {

constexpr int64_t kLastLine = Global_Variables::maxlistsize;

}  // namespace

const char* ModeMarker() { return Settings_Vars::bALG ? kAlgMarker : kRpnMarker; }

void PrgCodeEntry(const std::string& code) {
    if (prgLine < 1) {
        PrgLst[0] = ModeMarker();
        prgLine = 0;
    }
    // The pointer can hold anything the memory viewer or a file put there; a
    // pointer already past the end only has to stay past it.
    if (prgLine < kLastLine) ++prgLine;
    else prgLine = kLastLine + 1;
    if (prgLine > kLastLine) {
        prgLine = kLastLine;
        Global_Methods::SetError("ERROR: Program Memory Overflow", "Program Memory Full");
    } else {
        PrgLst[static_cast<size_t>(prgLine)] = code;
    }
    bEdit = false;
    bUndo = false;
    parVal.clear();
    bLift = true;
    LastFn.clear();
    DisplayPrg();
}

void Key4231() {
    if (bPrgMode) {
        bPrgMode = false;
        EndOfEditing();
        prgLine = 0;
        Global_Methods::PrintRow("[ P/R ] -> PRGM OFF", Global_Methods::Display(Stk[1]));
    } else {
        bPrgMode = true;
        Global_Methods::PrintRow("[ P/R ] -> PRGM ON", "");
        DisplayPrg();
        LastFn.clear();
    }
}

void Key4233() {
    Global_Methods::PrintRow("Clear [ PRGM ]", "");
    bool recorded = false;
    if (bPrgMode) {
        // Room for the records is made once: a full list trimmed record by
        // record would be moved a thousand times over.
        const auto count = static_cast<size_t>(std::count_if(PrgLst.begin(), PrgLst.end(), [](const std::string& line) { return !line.empty(); }));
        if (UndoStack.size() + count > kUndoLimit) {
            const size_t drop = std::min(UndoStack.size(), UndoStack.size() + count - kUndoLimit);
            UndoStack.erase(UndoStack.begin(), UndoStack.begin() + static_cast<std::ptrdiff_t>(drop));
        }
        for (size_t i = 0; i < PrgLst.size(); ++i) {
            if (PrgLst[i].empty()) continue;
            AddUndoRecord(ProgramRecord(i));
            PrgLst[i].clear();
            recorded = true;
        }
        PrgLst[0] = ModeMarker();
    }
    prgLine = 0;
    EndOfEditing();
    LastFn.clear();
    if (recorded) bUndo = true;
}

void Key439() {
    Global_Methods::PrintPendingEntry();
    EndOfEditing();
    int64_t free = 0;
    for (const auto& line : PrgLst)
        if (line.empty()) ++free;
    const std::string count = StepCode::LineNumber(free);
    dspLine = " P-" + count + " r-20";
    if (Settings_Vars::bSpeak) enginePort().Speak(count + " Free program lines, 20 storage registers");
    Global_Methods::PrintRow("[ MEM ] ", dspLine);
}

void Key4332() {
    Global_Methods::PrintPendingEntry();
    if (prgLine > 0) {
        --prgLine;
    } else {
        prgLine = 0;
        for (int64_t i = kLastLine; i > 0; --i) {
            if (!PrgLst[static_cast<size_t>(i)].empty()) {
                prgLine = i;
                break;
            }
        }
    }
    Global_Methods::PrintRow("[ BST ] ", "");
    EndOfEditing();
    DisplayPrg();
}

void Key433348() {
    // The dispatcher always collects three digits; anything else leaves the
    // pointer where it is.
    double n = std::trunc(NumText::Val(parVal));
    if (Global_Methods::InRange(n, 0, static_cast<double>(kLastLine))) prgLine = static_cast<int64_t>(n);
    EndOfEditing();
    Global_Methods::PrintRow("[ GTO ] " + StepCode::LineNumber(prgLine), Global_Methods::Display(Stk[1]));
}

}  // namespace Calculator
