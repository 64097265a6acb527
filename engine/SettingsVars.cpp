/*
 * Defines the settings with their starting values. InitSettings resets them, turns off two window
 * flags kept in Global_Variables, and reinstalls the default key table; bTrace keeps whatever
 * value it had. The helpers at the end compare setting texts without regard to letter case and
 * return digit and decimal counts limited to the ranges the formatting code can use.
 */
#include "engine/SettingsVars.h"

#include <algorithm>

#include "engine/GlobalVariables.h"

namespace Settings_Vars {

bool bALG = false;
bool bClickSnd = true;
bool bDecPer = false;
bool bDelDigit = false;
bool bEffSnd = true;
bool bFast = false;
bool bHilight = true;
bool bOnKeyQuit = false;
bool bPrgIns = false;
bool bSpeak = false;
bool bTrace = false;

std::string decSep = ".";
std::string fDate = "M.DY";
std::string fixMode = "FIX";

int64_t iClickVol = 100;
int64_t iDspBrth = 9;
int64_t iEffVol = 9;
int64_t nDecs = 2;
int64_t nDigits = 10;

std::string thSep = ",";

std::map<int64_t, int64_t> keyAsciiEquiv;

// Builds a fresh map on each call, pairing a character code with each key index from 0 to 38. If
// the same character code appeared twice, the later pair would win.
std::map<int64_t, int64_t> DefaultKeyTable() {
    // Character code, key index: one default character for every key.
    static constexpr int64_t defaults[][2] = {
        {48, 0},   {49, 1},   {50, 2},   {51, 3},   {52, 4},   {53, 5},   {54, 6},  {55, 7},
        {56, 8},   {57, 9},   {47, 10},  {110, 11}, {105, 12}, {112, 13}, {109, 14}, {118, 15},
        {99, 16},  {42, 17},  {121, 18}, {120, 19}, {116, 20}, {100, 21}, {37, 22},  {101, 23},
        {45, 24},  {82, 25},  {83, 26},  {68, 27},  {9, 28},   {8, 29},   {13, 30},  {43, 31},
        {113, 32}, {102, 33}, {103, 34}, {115, 35}, {114, 36}, {46, 37},  {122, 38},
    };
    std::map<int64_t, int64_t> table;
    for (const auto& pair : defaults) table[pair[0]] = pair[1];
    return table;
}

void InitSettings() {
    bALG = false;
    bClickSnd = true;
    bDecPer = false;
    bDelDigit = false;
    bEffSnd = true;
    bFast = false;
    bHilight = true;
    bOnKeyQuit = false;
    bPrgIns = false;
    bSpeak = false;

    decSep = ".";
    fDate = "M.DY";
    fixMode = "FIX";

    iClickVol = 100;
    iDspBrth = 9;
    iEffVol = 50;
    nDecs = 2;
    nDigits = 10;

    thSep = ",";

    // The tape and memory window flags are reset here too, although they live in Global_Variables.
    Global_Variables::bWinTape = false;
    Global_Variables::bWinMem = false;

    keyAsciiEquiv = DefaultKeyTable();
}

// Compares lengths first, then each byte after lowering ASCII letters. Bytes outside A..Z,
// including the bytes of multi-byte characters, must match exactly.
bool SameText(std::string_view setting, std::string_view value) {
    // ASCII only: the process locale must not decide what "i" matches.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return setting.size() == value.size() &&
           std::equal(setting.begin(), setting.end(), value.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

// For example, nDigits 20 gives 16 and nDigits 3 gives 10.
int64_t DigitsInRange() { return std::clamp<int64_t>(nDigits, 10, 16); }

// With nDecs 9, DecsInRange(4) gives 4. The limit must be at least 0, because std::clamp needs lo
// ≤ hi.
int64_t DecsInRange(int64_t limit) { return std::clamp<int64_t>(nDecs, 0, limit); }

}  // namespace Settings_Vars
