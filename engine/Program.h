#pragma once
// Keystroke programming: program memory and its keys, program entry, the
// program-line texts, and running a program.

#include <cstdint>
#include <string>

namespace Calculator {

// The text the display shows while a program runs (sign cell and ten cells).
inline constexpr const char* kRunningText = "  RUNNIN9  ";

// Line 0 of program memory holds the logic the program was keyed in, as the
// code of the key that sets it: f ALG or f RPN.
inline constexpr const char* kAlgMarker = "42|26";
inline constexpr const char* kRpnMarker = "42|16";
const char* ModeMarker();  // the marker of the logic in force

// Program memory and entry.
std::string CodeToKeySeq(const std::string& code);  // the step label of a key-code string
void PrgCodeEntry(const std::string& code);         // stores a step after the current line
void DisplayPrg();  // the current program line into dspLine (printed while printing)
void Key4231();     // P/R
void Key4233();     // CLEAR PRGM
void Key439();      // MEM
void Key4332();     // BST
void Key433348();   // GTO . nnn (digits in parVal)

// Running.
void ExecuteCommand();  // executes line prgLine and moves the pointer on
void Key31();           // R/S
void Key32();           // SST, key down
void Key4331();         // PSE
void Key4333();         // GTO nnn (digits in parVal)
void Key4334();         // x <= y test
void Key4335();         // x = 0 test

// The release of a held key (SST, BST, MEM, PREFIX): in program mode SST
// moves to the next line and the line shows; in run mode SST executes the
// line it showed, and X shows.
void HeldKeyRelease();

// The two timer actions. The face's timers only call these.
void RSTimer_Action();   // run tick
void PSETimer_Action();  // end of a pause

// Fast speed runs steps in slices of about this long per tick, so the event
// loop gets control back often and a key press can stop any program.
inline constexpr int64_t kFastSliceMicros = 5000;
// The slice in force; tests that count ticks lengthen it so that a busy
// machine cannot cut a short program into more slices.
extern int64_t fastSliceMicros;
// Run timer periods: one step per 100 ms at normal speed; at fast speed the
// next slice follows as soon as pending events are handled.
inline constexpr int64_t kNormalTickMs = 100;
inline constexpr int64_t kFastTickMs = 0;

}  // namespace Calculator
