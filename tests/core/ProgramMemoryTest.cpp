// Program memory: step labels, the two line views, storing steps and the keys
// that act on program memory at once.

#include <string>
#include <vector>

#include "engine/Program.h"
#include "engine/Undo.h"
#include "tests/core/ProgramSupport.h"

namespace {

using namespace Calculator;

// ---- step labels -----------------------------------------------------------

struct LabelCase {
    const char* code;
    const char* label;
};

// Each parameter pairs a stored code with the key label CodeToKeySeq must give for it.
class StepLabels : public ProgramTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StepLabels, LabelOfCode) { EXPECT_EQ(CodeToKeySeq(GetParam().code), GetParam().label); }

// For the three-field STO and RCL codes with 48, the dot followed by a digit names register 10
// plus that digit: 44|48|3 reads STO 13 and 45|48|0 reads RCL 10. The pair is compared as numbers,
// so 43|033 matches 43|33. Any field that does not parse to a key code leaves the label empty,
// while a three-field code whose pair has no row, or a code with four fields, is returned
// unchanged.
const LabelCase kLabelCases[] = {
    // plain keys; a digit repeats its own text
    {"7", "[ 7 ]"},
    {"0", "[ 0 ]"},
    {"10", "[ ÷ ]"},
    {"24", "[ ∆% ]"},
    {"26", "[ EXX ]"},
    {"33", "[ R↓ ]"},
    {"34", "[ X⇄Y ]"},
    {"36", "[ ENTER ]"},
    {"48", "[ • ]"},
    {"49", "[ ∑+ ]"},
    // f, g, STO, RCL with the range rows keeping the field's text
    {"42|4", "[ f ] 4"},
    {"42|11", "[ f ] [ AMORT ]"},
    {"42|26", "[ f ] [ ALG ]"},
    {"42|32", "[ f ] [ clear ∑ ]"},
    {"42|48", "[ f ] [ SCI ]"},
    {"43|0", "[ g ] [ ẍ ]"},
    {"43|12", "[ g ] [ 12÷ ]"},
    {"43|22", "[ g ] [ eˣ ]"},
    {"43|34", "[ g ] [ X<Y? ]"},
    {"43|49", "[ g ] [ ∑- ]"},
    {"44|7", "[ STO ] 7"},
    {"44|10", "[ STO ] 10"},
    {"44|13", "[ STO ] [ PV ]"},
    {"44|26", "[ STO ] [ EXX ]"},
    {"45|9", "[ RCL ] 9"},
    {"45|49", "[ RCL ] [ ∑+ ]"},
    // three fields
    {"43|33|005", "[ g ] [ GTO ] 005"},
    {"44|48|3", "[ STO ] 13"},
    {"45|48|0", "[ RCL ] 10"},
    {"44|20|12", "[ STO ] [ x ] [ i ]"},
    {"44|10|12", "[ STO ] [ ÷ ] [ i ]"},
    {"44|40|3", "[ STO ] [ + ] 3"},
    {"44|30|14", "[ STO ] [ - ] [ PMT ]"},
    {"44|21|9", "[ STO ] [ ^ ] 9"},
    {"45|20|11", "[ RCL ] [ x ] [ n ]"},
    {"45|43|31", "[ RCL ] [ g ] [ R/S ]"},
    {"45|43|15", "[ RCL ] [ g ] [ Nj ]"},
    // listed shapes with an operand no row has: no label
    {"", ""},
    {"32", ""},
    {"41", ""},
    {"43|9", ""},
    {"44|27", ""},
    {"45|10", ""},
    {"46|1", ""},
    {"44|10|10", ""},
    {"44|40|16", ""},
    {"45|43|16", ""},
    // an unknown pair, or four fields, is its own label
    {"42|11|3", "42|11|3"},
    {"1|2|3|4", "1|2|3|4"},
    // the pair is a value: 43|033 is the GTO pair
    {"43|033|7", "[ g ] [ GTO ] 7"},
    // fields that cannot be a key code never match a row
    {"1e400", ""},
    {"99999999999999999999999", ""},
    {"42|1e400", ""},
    {"1e400|2|3", "1e400|2|3"},
    {"-5", ""},
    {"|", ""},
};

// Cases are named by index, because gtest parameter names may hold only letters, digits and
// underscores, which the labels are not.
INSTANTIATE_TEST_SUITE_P(Program, StepLabels, ::testing::ValuesIn(kLabelCases), [](const auto& info) {
    return "case" + std::to_string(info.index);
});

TEST_F(ProgramTest, EnterLabelFollowsTheCurrentModeNotTheProgramMarker) {
    PrgLst[0] = "42|16";
    Settings_Vars::bALG = true;
    EXPECT_EQ(CodeToKeySeq("36"), "[ = ]");
    Settings_Vars::bALG = false;
    PrgLst[0] = "42|26";
    EXPECT_EQ(CodeToKeySeq("36"), "[ ENTER ]");
}

// ---- the display view of a line ---------------------------------------------

struct ViewCase {
    int64_t line;
    const char* code;
    const char* display;  // DisplayPrg
    const char* viewer;   // PrgmDisplay
};

// Each row gives a line number, its stored code, the dspLine text DisplayPrg writes and the
// PrgmDisplay text. One-field codes are right-aligned, two-field codes are split into columns, and
// three-field codes are joined with commas. The last three rows hold shapes that no key produces,
// and record what each view gives for them.
const ViewCase kViewCases[] = {
    {1, "25", "+001,     25", "       25"},
    {2, "7", "+002,      7", "        7"},
    {3, "42|26", "+003,  42 26", "   42  26"},
    {4, "43|3", "+004,  43  3", "   43   3"},
    {5, "44|40|3", "+005,44 40 3", "44,40   3"},
    {6, "44|10|13", "+006,44,10, 13", "44,10, 13"},
    {7, "43|33|005", "+007,43,33,005", "43,33,005"},
    {8, "42|48", "+008,  42 48", "   42  48"},
    {999, "40", "+999,     40", "       40"},
    {12, "1|2|3|4", "+012,      1|2|3|4", ""},
    {13, "123|4", "+013,      4", ""},
    {14, "4|40|3", "+014,  40  3", "        3"},
};

TEST_F(ProgramTest, DisplayTextOfALine) {
    for (const auto& c : kViewCases) {
        // DisplayPrg reads the line at prgLine, so both the memory and the pointer are set before
        // each call.
        PrgLst[static_cast<size_t>(c.line)] = c.code;
        prgLine = c.line;
        DisplayPrg();
        EXPECT_EQ(dspLine, c.display) << c.code;
    }
}

TEST_F(ProgramTest, ViewerTextOfALine) {
    for (const auto& c : kViewCases) {
        PrgLst[static_cast<size_t>(c.line)] = c.code;
        // PrgmDisplay takes the line number as its argument and does not use prgLine.
        EXPECT_EQ(Global_Methods::PrgmDisplay(c.line), c.viewer) << c.code;
    }
    PrgLst[4] = "42|3";
    EXPECT_EQ(Global_Methods::PrgmDisplay(4), "   42   3");
    PrgLst[5] = "5";
    EXPECT_EQ(Global_Methods::PrgmDisplay(5), "        5");
    PrgLst[6] = "";
    EXPECT_EQ(Global_Methods::PrgmDisplay(6), "");
    PrgLst[7] = "44|40|1234";
    // An operand of four digits or an empty operand gives no viewer text.
    EXPECT_EQ(Global_Methods::PrgmDisplay(7), "");
    PrgLst[8] = "44|40|";
    EXPECT_EQ(Global_Methods::PrgmDisplay(8), "");
    // a line number outside memory reads line 0
    EXPECT_EQ(Global_Methods::PrgmDisplay(-5), "   42  16");
    EXPECT_EQ(Global_Methods::PrgmDisplay(1000), "   42  16");
}

TEST_F(ProgramTest, LineZeroEmptyLinesAndStrayPointers) {
    Global_Variables::bPrint = true;
    prgLine = 0;
    DisplayPrg();
    EXPECT_EQ(dspLine, "+000");
    prgLine = 5;
    DisplayPrg();
    EXPECT_EQ(dspLine, "+005,");
    EXPECT_TRUE(port.rows.empty());  // neither line 0 nor an empty line is printed

    for (int64_t stray : {int64_t{-1}, int64_t{1000}, INT64_MIN, INT64_MAX}) {
        prgLine = stray;
        DisplayPrg();
        EXPECT_EQ(prgLine, 0) << stray;
        EXPECT_EQ(dspLine, "+000");
    }
}

TEST_F(ProgramTest, ShowingALinePrintsItsLabel) {
    // With printing on, showing a line adds one tape row that holds its key label and its display
    // text.
    Global_Variables::bPrint = true;
    PrgLst[7] = "43|33|005";
    prgLine = 7;
    DisplayPrg();
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ g ] [ GTO ] 005", "+007,43,33,005"}}));
}

// ---- storing steps -----------------------------------------------------------

TEST_F(ProgramTest, KeyingAProgramStoresStepsAfterTheMarker) {
    bPrgMode = true;
    PrgLst[0].clear();
    for (const char* code : {"2", "5", "40"}) PrgCodeEntry(code);
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(PrgLst[1], "2");
    EXPECT_EQ(PrgLst[2], "5");
    EXPECT_EQ(PrgLst[3], "40");
    EXPECT_EQ(prgLine, 3);
    EXPECT_EQ(dspLine, "+003,     40");
}

TEST_F(ProgramTest, StoringNeverChangesTheEntryMode) {
    bPrgMode = true;
    // Storing f 26, the code CodeToKeySeq labels ALG, does not switch the mode; only the RPN
    // marker is written.
    PrgCodeEntry("42|26");
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(PrgLst[1], "42|26");
    EXPECT_FALSE(Settings_Vars::bALG);
}

TEST_F(ProgramTest, MarkerIsWrittenWheneverEntryStartsAtLineZero) {
    Settings_Vars::bALG = true;
    bPrgMode = true;
    prgLine = -7;
    PrgCodeEntry("25");
    EXPECT_EQ(PrgLst[0], "42|26");
    EXPECT_EQ(prgLine, 1);
    // from the middle of a program the old marker stays
    Settings_Vars::bALG = false;
    PrgCodeEntry("30");
    EXPECT_EQ(PrgLst[0], "42|26");
}

TEST_F(ProgramTest, StoringEndsTheSequence) {
    bPrgMode = true;
    // Every flag of an unfinished key sequence is set first, so the test can show that
    // PrgCodeEntry closes them all.
    bEdit = true;
    bUndo = true;
    bLift = false;
    parVal = "12";
    LastFn = "43|33";
    PrgCodeEntry("43|33|012");
    EXPECT_FALSE(bEdit);
    EXPECT_FALSE(bUndo);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(parVal, "");
    EXPECT_EQ(LastFn, "");
}

TEST_F(ProgramTest, StoringOverwritesTheNextLine) {
    Load({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"});
    bPrgMode = true;
    prgLine = 5;
    PrgCodeEntry("40");
    EXPECT_EQ(PrgLst[6], "40");
    EXPECT_EQ(PrgLst[7], "7");
    EXPECT_EQ(PrgLst[20], "0");
}

TEST_F(ProgramTest, ProgramMemoryOverflow) {
    bPrgMode = true;
    prgLine = 998;
    PrgCodeEntry("20");
    EXPECT_EQ(PrgLst[999], "20");
    EXPECT_EQ(prgLine, 999);
    EXPECT_FALSE(Global_Variables::bError);

    PrgCodeEntry("30");
    EXPECT_EQ(PrgLst[999], "20");
    EXPECT_EQ(prgLine, 999);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Program Memory Overflow");
    EXPECT_EQ(Global_Variables::errMsg, "Program Memory Full");
    EXPECT_EQ(dspLine, "+999,     20");

    // a pointer already far past the end overflows too, without wrapping
    Global_Variables::bError = false;
    prgLine = INT64_MAX;
    PrgCodeEntry("30");
    // The pointer is clamped to the last line rather than being moved on.
    EXPECT_EQ(prgLine, 999);
    EXPECT_TRUE(Global_Variables::bError);
}

// ---- P/R, GTO . nnn, BST, MEM ----------------------------------------------

TEST_F(ProgramTest, ProgramModeOnShowsThePointerLineAndOffResetsIt) {
    Global_Variables::bPrint = true;
    PrgLst[17] = "25";
    prgLine = 17;
    Type("4");
    Key4231();
    EXPECT_TRUE(bPrgMode);
    EXPECT_EQ(dspLine, "+017,     25");
    EXPECT_TRUE(bEdit);  // an entry in progress stays open
    Key4231();
    EXPECT_FALSE(bPrgMode);
    EXPECT_EQ(prgLine, 0);
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ P/R ] -> PRGM ON", ""},
                                               {"[ % ]", "+017,     25"},
                                               {"[ P/R ] -> PRGM OFF", " 4.00"}}));
}

TEST_F(ProgramTest, GotoLine) {
    Global_Variables::bPrint = true;
    PrgLst[999] = "43|35";
    bPrgMode = true;
    const std::pair<const char*, const char*> cases[] = {{"000", "+000"}, {"999", "+999,  43 35"}, {"042", "+042,"}};
    for (const auto& [digits, display] : cases) {
        port.Clear();
        // GTO . nnn takes its three digits from parVal. In program mode it moves the pointer and
        // shows that line, and its tape row holds the keys and X.
        parVal = digits;
        Key433348();
        EXPECT_EQ(dspLine, display) << digits;
        EXPECT_EQ(port.rows.back(), (TapeRow{std::string("[ GTO ] ") + digits, " 0.00"}));
    }
    // in run mode the pointer moves and X shows
    bPrgMode = false;
    parVal = "123";
    Key433348();
    EXPECT_EQ(prgLine, 123);
    EXPECT_TRUE(ShowsX());
}

TEST_F(ProgramTest, BackStep) {
    PrgLst[12] = "40";
    const struct {
        int64_t from;
        int64_t to;
    } cases[] = {{0, 12}, {1, 0}, {13, 12}, {5, 4}, {1000, 999}, {-3, 12}};
    bPrgMode = true;
    for (const auto& c : cases) {
        prgLine = c.from;
        Key4332();
        EXPECT_EQ(prgLine, c.to) << c.from;
    }
    prgLine = 1;
    Key4332();
    EXPECT_EQ(dspLine, "+000");

    // only the marker: BST from line 0 stays there
    PrgLst[12].clear();
    prgLine = 0;
    Key4332();
    EXPECT_EQ(prgLine, 0);
}

TEST_F(ProgramTest, BackStepRowsInRunMode) {
    Global_Variables::bPrint = true;
    PrgLst[3] = "25";
    prgLine = 4;
    // In run mode BST first ends the open entry and prints it. It then prints its own row and
    // shows the previous line with the label of its code.
    Type("9");
    Key4332();
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 9.00"}, {"[ BST ] ", ""}, {"[ % ]", "+003,     25"}}));
    EXPECT_EQ(dspLine, "+003,     25");
}

TEST_F(ProgramTest, MemoryLeft) {
    Global_Variables::bPrint = true;
    Settings_Vars::bSpeak = true;
    // The free count is 1000 minus the used lines. The fixture's marker alone gives 999, an empty
    // memory gives 1000, and the marker plus three steps gives 996. With bSpeak set, each press
    // also speaks the counts.
    Key439();
    EXPECT_EQ(dspLine, " P-999 r-20");
    PrgLst[0].clear();
    Key439();
    EXPECT_EQ(dspLine, " P-1000 r-20");
    PrgLst[0] = "42|16";
    Load({"1", "2", "3"});
    Key439();
    EXPECT_EQ(dspLine, " P-996 r-20");
    EXPECT_EQ(port.spoken, (std::vector<std::string>{"999 Free program lines, 20 storage registers",
                                                     "1000 Free program lines, 20 storage registers",
                                                     "996 Free program lines, 20 storage registers"}));
    EXPECT_EQ(port.rows.back(), (TapeRow{"[ MEM ] ", " P-996 r-20"}));
}

TEST_F(ProgramTest, MemoryEndsAnEntryWithItsRow) {
    Global_Variables::bPrint = true;
    // MEM ends the entry and prints its number before the MEM row. With bSpeak off, nothing is
    // spoken.
    Type("5");
    Key439();
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}, {"[ MEM ] ", " P-999 r-20"}}));
    EXPECT_TRUE(port.spoken.empty());
}

// ---- CLEAR PRGM ---------------------------------------------------------------

TEST_F(ProgramTest, ClearProgramInProgramModeLeavesUndoRecords) {
    Load({"2", "5", "40"});
    PrgLst[10] = "43|33|005";
    UndoStack = {"STK|1|3"};
    bPrgMode = true;
    prgLine = 3;
    Key4233();
    EXPECT_EQ(UndoStack, (std::vector<std::string>{"STK|1|3", "PRG|0|42|16", "PRG|1|2", "PRG|2|5", "PRG|3|40",
                                                   "PRG|10|43|33|005"}));
    EXPECT_EQ(PrgLst[0], "42|16");
    for (size_t i = 1; i < kProgramLines; ++i) EXPECT_EQ(PrgLst[i], "") << i;
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(dspLine, "+000");
    EXPECT_TRUE(bUndo);
    EXPECT_EQ(LastFn, "");
}

TEST_F(ProgramTest, ClearProgramWritesTheMarkerOfTheCurrentMode) {
    Settings_Vars::bALG = true;
    bPrgMode = true;
    // The marker is rewritten for the current mode, while the undo record keeps the old one.
    Key4233();
    EXPECT_EQ(PrgLst[0], "42|26");
    EXPECT_EQ(UndoStack, (std::vector<std::string>{"PRG|0|42|16"}));
    // with nothing recorded there is no undo mark
    PrgLst[0].clear();
    UndoStack.clear();
    Key4233();
    EXPECT_FALSE(bUndo);
    EXPECT_TRUE(UndoStack.empty());
}

TEST_F(ProgramTest, ClearProgramInRunModeKeepsEveryLine) {
    Global_Variables::bPrint = true;
    Load({"2", "5", "40"});
    prgLine = 2;
    // In run mode CLEAR PRGM leaves memory alone. It only resets the pointer and prints its row.
    Key4233();
    EXPECT_EQ(PrgLst[3], "40");
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_FALSE(bUndo);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"Clear [ PRGM ]", ""}}));
}

TEST_F(ProgramTest, ClearProgramOfAFullMemoryKeepsEveryRecord) {
    for (auto& line : PrgLst) line = "40";
    bPrgMode = true;
    Key4233();
    ASSERT_EQ(UndoStack.size(), kProgramLines);
    EXPECT_EQ(UndoStack.front(), "PRG|0|40");
    EXPECT_EQ(UndoStack.back(), "PRG|999|40");
}

TEST_F(ProgramTest, ClearProgramKeepsTheNewestUndoRecords) {
    UndoStack.clear();
    // The stack starts one record short of kUndoLimit, and the four new records push it three
    // over. The three oldest, STK|1|0 to STK|1|2, are dropped, and the last old record sits just
    // before the four new ones.
    for (size_t i = 0; i < kUndoLimit - 1; ++i) UndoStack.push_back("STK|1|" + std::to_string(i));
    Load({"2", "5", "40"});
    bPrgMode = true;
    Key4233();
    ASSERT_EQ(UndoStack.size(), kUndoLimit);
    EXPECT_EQ(UndoStack.front(), "STK|1|3");
    EXPECT_EQ(UndoStack[kUndoLimit - 5], "STK|1|9998");
    EXPECT_EQ(UndoStack[kUndoLimit - 4], "PRG|0|42|16");
    EXPECT_EQ(UndoStack.back(), "PRG|3|40");
}

}  // namespace
