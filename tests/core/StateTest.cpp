/*
 * Checks engine state outside the keys: what InitMemory resets and keeps, the lift and drop of the
 * stack, EndOfEditing, the defaults set by InitSettings, how PlaySound picks a sound, and how
 * error reports and pending entries reach the port. Most tests set globals by hand, call one
 * engine function, then read back the globals and the sounds, rows, speech and alerts the port
 * recorded.
 */
#include <set>

#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

TEST_F(EngineTest, ResetClearsTheWholeMemory) {
    Stk = {1, 2, 3, 4, 5};
    StoReg.fill(7);
    Nj.fill(3);
    PrgLst[5] = "40";
    OpStack = {"+2E+00", "+"};
    UndoStack = {"STK|1|2"};
    Fin->N = 12;
    Fin->Begin = true;
    Fin->Odd = true;
    Fin->Group = 12;
    Fin->xBalance = 55;
    LastFn = "42";
    lblSeq = "STO_";
    bPrgMode = true;
    Global_Variables::bError = true;
    Global_Variables::errTitle = "ERROR: kept";

    // InitMemory zeroes stack and registers, sets each Nj entry to 1, keeps only the mode marker
    // in PrgLst, empties both queues, resets the financial fields except xBalance, turns lifting
    // on and clears bError but not errTitle.
    InitMemory();

    for (double v : Stk) EXPECT_EQ(v, 0);
    for (double v : StoReg) EXPECT_EQ(v, 0);
    for (int64_t n : Nj) EXPECT_EQ(n, 1);
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(PrgLst[5], "");
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(OpStack.empty());
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_EQ(Fin->N, 0);
    EXPECT_FALSE(Fin->Begin);
    EXPECT_FALSE(Fin->Odd);
    EXPECT_EQ(Fin->Group, 1);
    EXPECT_EQ(Fin->xBalance, 55);  // amortization results survive a reset
    EXPECT_EQ(dspLine, "+0.00");
    EXPECT_TRUE(bLift);
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: kept");
    // The pending prefix, the sequence text and the modes are left alone; the
    // Reset item's EndOfEditing clears the prefix.
    EXPECT_EQ(LastFn, "42");
    EXPECT_EQ(lblSeq, "STO_");
    EXPECT_TRUE(bPrgMode);
    EndOfEditing();
    EXPECT_EQ(LastFn, "");
}

TEST_F(EngineTest, ResetWritesTheModeMarkerOfTheEntryMode) {
    Settings_Vars::bALG = true;
    InitMemory();
    // The marker follows bALG at reset time: 42|26 in algebraic mode, 42|16 in RPN.
    EXPECT_EQ(PrgLst[0], "42|26");
    Settings_Vars::bALG = false;
    InitMemory();
    EXPECT_EQ(PrgLst[0], "42|16");
}

TEST_F(EngineTest, StackMovements) {
    Stk = {0, 1, 2, 3, 4};
    // LiftStack copies X into Y, Y into Z and Z into T, losing T and turning lifting off.
    // DropStack moves each level down and leaves T copied into Z.
    LiftStack();
    EXPECT_EQ(Stk, (std::array<double, 5>{0, 1, 1, 2, 3}));
    EXPECT_FALSE(bLift);
    Stk = {9, 1, 2, 3, 4};
    DropStack();
    EXPECT_EQ(Stk, (std::array<double, 5>{9, 2, 3, 4, 4}));
}

TEST_F(EngineTest, EndOfEditingClosesTheOperation) {
    Type("12");
    bUndo = true;
    parVal = "3";
    LastFn = "TVM";
    // The entry is closed and the flags cleared, but editNum and the formatted 12 remain.
    EndOfEditing();
    EXPECT_FALSE(bEdit);
    EXPECT_FALSE(bUndo);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(parVal, "");
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(editNum, "+12");
    EXPECT_EQ(dspLine, Pad(" 12.00", 5));
}

TEST_F(EngineTest, DefaultSettings) {
    Settings_Vars::bTrace = true;
    Settings_Vars::keyAsciiEquiv = {{32, 5}};
    Global_Variables::bWinTape = Global_Variables::bWinMem = true;
    // InitSettings restores format, separators, volume and RPN mode and closes both windows but
    // leaves bTrace. It replaces keyAsciiEquiv wholesale, dropping the entry for 32.
    Settings_Vars::InitSettings();
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    EXPECT_EQ(Settings_Vars::nDecs, 2);
    EXPECT_EQ(Settings_Vars::nDigits, 10);
    EXPECT_EQ(Settings_Vars::decSep, ".");
    EXPECT_EQ(Settings_Vars::thSep, ",");
    EXPECT_EQ(Settings_Vars::iEffVol, 50);
    EXPECT_FALSE(Settings_Vars::bALG);
    EXPECT_TRUE(Settings_Vars::bTrace);
    EXPECT_FALSE(Global_Variables::bWinTape);
    EXPECT_FALSE(Global_Variables::bWinMem);

    const auto& keys = Settings_Vars::keyAsciiEquiv;
    EXPECT_EQ(keys.size(), 39u);
    EXPECT_EQ(keys.count(32), 0u);  // the space bar is no key
    const std::pair<int64_t, int64_t> expected[] = {{82, 25}, {114, 36}, {9, 28}, {8, 29}, {13, 30}, {48, 0}, {122, 38}};
    for (const auto& [code, index] : expected) EXPECT_EQ(keys.at(code), index) << code;
    std::set<int64_t> indexes;
    for (const auto& [code, index] : keys) indexes.insert(index);
    // 39 distinct indexes over 39 codes mean no two codes share a key.
    EXPECT_EQ(indexes.size(), 39u);
}

struct SoundCase {
    int64_t code;
    bool clicks, effects;
    const char* played;  // nullptr: silence
    int64_t volume;
};

TEST_F(EngineTest, SoundsAreGatedBySettings) {
    Settings_Vars::iClickVol = 70;
    Settings_Vars::iEffVol = 40;
    const SoundCase cases[] = {
        {0, true, true, "Click", 70},       {1, true, false, "ClickUp", 70}, {0, false, true, nullptr, 0},
        {1, false, true, nullptr, 0},       {2, true, true, "Glass", 40},    {3, false, true, "RunStop", 40},
        {4, false, true, "StaplerDown", 40}, {5, false, true, "Swift", 40},  {6, true, true, "TypeReturn", 40},
        {6, true, false, nullptr, 0},       {-1, false, false, "Error", 40}, {7, false, false, "Error", 40},
        {1000, true, true, "Error", 40},
    };
    for (const auto& c : cases) {
        port.Clear();
        Settings_Vars::bClickSnd = c.clicks;
        Settings_Vars::bEffSnd = c.effects;
        // By the cases, codes 0 and 1 sound only with clicks on, at the click volume. 2 to 6 use
        // the effect volume, and 6 sounds only with effects on. Codes outside 0 to 6 play Error
        // even with both switches off.
        Global_Methods::PlaySound(c.code);
        if (!c.played) {
            EXPECT_TRUE(port.sounds.empty()) << c.code;
        } else {
            ASSERT_EQ(port.sounds.size(), 1u) << c.code;
            EXPECT_EQ(port.sounds[0].first, c.played);
            EXPECT_EQ(port.sounds[0].second, c.volume);
        }
    }
}

TEST_F(EngineTest, ErrorReportGoesToTapeSpeechAndAlert) {
    Global_Variables::bPrint = true;
    Settings_Vars::bSpeak = true;
    Global_Methods::SetError("ERROR: '\u00F7' operation", "Division by 0.0");
    // The tape row wraps the title in asterisks, speech and alert join title and message with a
    // newline, and bError is cleared while errMsg stays.
    Global_Methods::ShowErrorMessage();
    ASSERT_EQ(port.rows.size(), 1u);
    EXPECT_EQ(port.rows[0], (TapeRow{"*ERROR: '\u00F7' operation*", ""}));
    ASSERT_EQ(port.spoken.size(), 1u);
    EXPECT_EQ(port.spoken[0], "ERROR: '\u00F7' operation\nDivision by 0.0");
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0], port.spoken[0]);
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "Division by 0.0");
}

TEST_F(EngineTest, ErrorReportWithoutPrintingOrSpeech) {
    Global_Methods::SetError("T", "M");
    Global_Methods::ShowErrorMessage();
    EXPECT_TRUE(port.rows.empty());
    EXPECT_TRUE(port.spoken.empty());
    EXPECT_EQ(port.alerts.size(), 1u);
}

TEST_F(EngineTest, PendingEntryRowOnlyWhilePrintingAnEntry) {
    // Neither call prints, the first for printing off, the second for no open entry; only after
    // typing 7 is a row written.
    Global_Methods::PrintPendingEntry();
    Global_Variables::bPrint = true;
    Global_Methods::PrintPendingEntry();
    EXPECT_TRUE(port.rows.empty());
    Type("7");
    Global_Methods::PrintPendingEntry();
    ASSERT_EQ(port.rows.size(), 1u);
    EXPECT_EQ(port.rows[0], (TapeRow{"", " 7.00"}));
}

}  // namespace
