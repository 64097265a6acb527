#pragma once
// The user's settings: plain variables that every part of the program reads
// and writes directly. Whoever changes one redraws what depends on it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Settings_Vars {

extern bool bALG;        // algebraic entry (true) or RPN
extern bool bClickSnd;   // key clicks
extern bool bDecPer;     // keep a fractional number of periods
extern bool bDelDigit;   // CLx deletes a digit and g - clears X
extern bool bEffSnd;     // effect sounds
extern bool bFast;       // fast program runs
extern bool bHilight;    // highlight the f and g legends while pending
extern bool bOnKeyQuit;  // the ON key quits
extern bool bPrgIns;     // program insert mode (kept and saved only)
extern bool bSpeak;      // spoken feedback
extern bool bTrace;      // tape trace; not touched by InitSettings

extern std::string decSep;   // "." or ","
extern std::string fDate;    // "M.DY", "D.MY" or "Y.MD"
extern std::string fixMode;  // "FIX", "SCI", "ENG" or "ALL"

extern int64_t iClickVol;  // 0..100
extern int64_t iDspBrth;   // 0..9
extern int64_t iEffVol;    // 0..100
extern int64_t nDecs;      // 0..9
extern int64_t nDigits;    // 10..16

extern std::string thSep;  // the one of "." and "," that decSep is not

// Keyboard equivalents: character code -> key index 0..38.
extern std::map<int64_t, int64_t> keyAsciiEquiv;

void InitSettings();
// The keyboard-equivalents table InitSettings puts in place.
std::map<int64_t, int64_t> DefaultKeyTable();

// The texts above are kept as the user or a file gave them ("sci" stays
// "sci"), so every test of one of them ignores letter case.
bool SameText(std::string_view setting, std::string_view value);

// The settings the formatting code may rely on, whatever a file put into the
// store: digit count within 10..16 and decimals within 0..limit.
int64_t DigitsInRange();
int64_t DecsInRange(int64_t limit = 9);

}  // namespace Settings_Vars
