/*
 * Number entry is checked by calling the engine's key functions directly, without the dispatcher.
 * A table types sequences and compares the edit text, the value in X and the formatted display
 * line, including refusals and backspace. Single tests cover the error sound on refusal, stack
 * lift, LAST X in algebraic mode, LastFn marks, CHS outside an entry, backspace undo records and
 * program-line deletion, the f and g toggles, and wider displays.
 */
#include "engine/Program.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

// display is the mantissa text, which Pad widens by pad spaces before the exponent text is
// appended.
struct EntryCase {
    const char* name;
    const char* keys;  // digits, "." point, "e" EEX, "c" CHS, "<" backspace
    const char* editText;
    double x;
    const char* display;
    size_t pad;  // spaces between the mantissa and an exponent, or after it
    const char* exponent;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryTable : public EngineTest, public ::testing::WithParamInterface<EntryCase> {
protected:
    // Each character is typed on its own, so a refusal in the middle of a sequence is exercised
    // exactly as a single key would be.
    void Keys(const std::string& keys) {
        for (char c : keys) {
            if (c == '<')
                Key4330();
            else
                Type(std::string(1, c));
        }
    }
};

// The display check rebuilds the line from its parts; for example, "e5" must give " 1." padded by
// 5 followed by "+05".
TEST_P(EntryTable, EntryTextValueAndDisplay) {
    const EntryCase& c = GetParam();
    Keys(c.keys);
    EXPECT_EQ(editNum, c.editText);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(dspLine, Pad(c.display, c.pad) + c.exponent);
}

// In the exponent, a new digit shifts the old one left, so "e53" reads +53 and one backspace
// brings back +05. At the default width EEX is refused once eight mantissa digits are typed but
// accepted after seven.
const EntryCase kEntryCases[] = {
    {"digits", "123", "+123", 123, " 123.", 6, ""},
    {"leading_zero_vanishes_from_display", "05", "+05", 5, " 5.", 7, ""},
    {"point_first", ".5", "+0.5", 0.5, " 0.5", 7, ""},
    {"point_alone", ".", "+0.", 0, " 0.", 8, ""},
    {"trailing_fraction_zeros_shown", "12.50", "+12.50", 12.5, " 12.50", 5, ""},
    {"grouped_integer_part", "1234567", "+1234567", 1234567, " 1,234,567.", 2, ""},
    {"eex_alone", "e", "+1E+00", 1, " 1.", 5, "+00"},
    {"eex_digit", "e5", "+1E+05", 100000, " 1.", 5, "+05"},
    {"eex_digits_shift", "e53", "+1E+53", 1e53, " 1.", 5, "+53"},
    {"eex_chs_toggles_exponent", "3.5e7c", "+3.5E-07", 3.5e-7, " 3.5", 4, "-07"},
    {"chs_toggles_sign", "12c", "-12", -12, "-12.", 8, ""},
    {"chs_twice", "12cc", "+12", 12, " 12.", 7, ""},
    {"chs_on_zero_entry_does_nothing", ".c", "+0.", 0, " 0.", 8, ""},
    {"backspace_digit", "123<", "+12", 12, " 12.", 7, ""},
    {"backspace_point", "1.<", "+1", 1, " 1.", 8, ""},
    {"backspace_to_lone_sign", "5<", "+", 0, " 0.", 9, ""},
    {"backspace_to_lone_minus", "5c<", "-", 0, "-0.", 10, ""},
    {"digit_after_lone_minus", "5c<7", "-7", -7, "-7.", 9, ""},
    {"backspace_exponent_digit", "e53<", "+1E+05", 100000, " 1.", 5, "+05"},
    {"backspace_exponent_to_zero", "e53<<", "+1E+00", 1, " 1.", 5, "+00"},
    {"backspace_removes_exponent", "e53<<<", "+1", 1, " 1.", 8, ""},
    {"backspace_negative_zero_exponent", "ec<", "+1E+00", 1, " 1.", 5, "+00"},
    {"ten_digits_accepted", "1234567890", "+1234567890", 1234567890, " 1,234,567,890.", 0, ""},
    {"eleventh_digit_refused", "12345678901", "+1234567890", 1234567890, " 1,234,567,890.", 0, ""},
    {"point_entry_full_after_nine_decimals", ".1234567891", "+0.123456789", 0.123456789, " 0.123456789", 0, ""},
    {"second_point_refused", "1.2.3", "+1.23", 1.23, " 1.23", 6, ""},
    {"point_after_eex_refused", "2e.", "+2E+00", 2, " 2.", 5, "+00"},
    {"eex_refused_with_too_many_digits", "12345678e", "+12345678", 12345678, " 12,345,678.", 1, ""},
    {"eex_accepted_at_the_limit", "1234567e", "+1234567E+00", 1234567, " 1,234,567.", 0, "+00"},
};

INSTANTIATE_TEST_SUITE_P(Entry, EntryTable, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The error sound plays at iEffVol even with bEffSnd off, and the refused second point sets no
// error.
TEST_F(EngineTest, RefusalsPlayTheErrorSoundOnly) {
    Settings_Vars::bEffSnd = false;
    Settings_Vars::iEffVol = 30;
    Type("1..");
    ASSERT_EQ(port.sounds.size(), 1u);
    EXPECT_EQ(port.sounds[0], (std::pair<std::string, int64_t>{"Error", 30}));
    EXPECT_EQ(editNum, "+1.");
    EXPECT_FALSE(Global_Variables::bError);
}

// 9999999999999999 is accepted at 16 digits but has no exact double and rounds to 10¹⁶, which is
// what the display shows.
TEST_F(EngineTest, SixteenNinesShowAsTheDoubleTheyBecame) {
    Settings_Vars::nDigits = 16;
    Type("9999999999999999");
    EXPECT_EQ(dspLine, " 10,000,000,000,000,000.");
}

// With bLift false, 3 overwrites the 5 in X and Y stays 0; after EndOfEditing, lift is on and 7
// pushes 3 into Y.
TEST_F(EngineTest, NewEntryLiftsUnlessEnterDisabledLift) {
    Type("5");
    EndOfEditing();
    bLift = false;  // as ENTER leaves it
    Type("3");
    EXPECT_EQ(Stk[1], 3);
    EXPECT_EQ(Stk[2], 0);
    EndOfEditing();
    Type("7");
    EXPECT_EQ(Stk[1], 7);
    EXPECT_EQ(Stk[2], 3);
}

// Stk[0] is LAST X: RPN entry leaves the 1 there, while algebraic entry copies the previous X, 5,
// into it.
TEST_F(EngineTest, AlgebraicEntryCopiesXToLastX) {
    Stk[1] = 42;
    Stk[0] = 1;
    Type("5");
    EXPECT_EQ(Stk[0], 1);  // RPN leaves LAST X alone
    EndOfEditing();
    Settings_Vars::bALG = true;
    Type("6");
    EXPECT_EQ(Stk[0], 5);
}

// A digit leaves LastFn as it was, a point at the start of an entry sets it to "48", and the digit
// after the point clears it.
TEST_F(EngineTest, EntryMarksInLastFn) {
    LastFn = "49";
    Type("5");
    EXPECT_EQ(LastFn, "49");
    EndOfEditing();
    Type(".");
    EXPECT_EQ(LastFn, "48");
    Type("5");
    EXPECT_EQ(LastFn, "");
}

// Without an entry, CHS negates X in place, keeps LAST X, leaves lift on and prints one tape row;
// with X at 0 it prints nothing.
TEST_F(EngineTest, ChsWithoutEntryNegatesXAndEnds) {
    Global_Variables::bPrint = true;
    Stk[1] = 4;
    Stk[0] = 9;
    Key16();
    EXPECT_EQ(Stk[1], -4);
    EXPECT_EQ(Stk[0], 9);
    EXPECT_TRUE(bLift);
    ASSERT_EQ(port.rows.size(), 1u);
    EXPECT_EQ(port.rows[0], (TapeRow{"[ CHS ]", "-4.00"}));
    port.Clear();
    Stk[1] = 0;
    std::string before = dspLine;
    Key16();
    EXPECT_TRUE(port.rows.empty());
    EXPECT_EQ(Stk[1], 0);
}

// Each backspace pushes the entry text it is about to change, oldest first, and sets bUndo.
TEST_F(EngineTest, BackspaceWritesUndoRecordOfTheEntryBefore) {
    Type("123");
    Key4330();
    Key4330();
    ASSERT_EQ(UndoStack.size(), 2u);
    EXPECT_EQ(UndoStack[0], "DEL|+123");
    EXPECT_EQ(UndoStack[1], "DEL|+12");
    EXPECT_TRUE(bUndo);
    EXPECT_TRUE(bEdit);
}

// Typing 5 lifted the 8 into Y. The first backspace leaves a lone sign, and the second acts as
// CLx: X is 0, the entry ends and Y keeps 8.
TEST_F(EngineTest, BackspaceOnLoneSignActsAsClx) {
    Stk[1] = 8;
    EndOfEditing();
    Type("5");
    Key4330();
    Key4330();
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(Stk[1], 0);
    EXPECT_EQ(Stk[2], 8);
}

TEST_F(EngineTest, BackspaceInProgramModeDeletesTheLine) {
    bPrgMode = true;
    for (int i = 1; i < 1000; ++i) PrgLst[static_cast<size_t>(i)] = std::to_string(i);
    prgLine = 12;
    Key4330();
    EXPECT_EQ(PrgLst[12], "13");
    EXPECT_EQ(PrgLst[998], "999");
    EXPECT_EQ(PrgLst[999], "");
    EXPECT_EQ(PrgLst[11], "11");
    EXPECT_TRUE(UndoStack.empty());
    prgLine = 0;
    Key4330();
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(prgLine, 0);
    prgLine = 1000;
    Key4330();
    EXPECT_EQ(prgLine, 0);
}

// Each case sets LastFn, presses f or g and expects the new prefix; g after RCL combines into
// "45|43" while every other pair replaces or clears.
TEST_F(EngineTest, PrefixKeysToggle) {
    struct Case {
        const char* before;
        void (*key)();
        const char* after;
    };
    const Case cases[] = {
        {"", Key42, "42"}, {"42", Key42, ""},       {"43", Key42, "42"}, {"45", Key42, "42"},
        {"", Key43, "43"}, {"43", Key43, ""},       {"45", Key43, "45|43"}, {"42", Key43, "43"},
    };
    for (const auto& c : cases) {
        LastFn = c.before;
        c.key();
        EXPECT_EQ(LastFn, c.after) << "from \"" << c.before << "\"";
    }
}

// At 12 digits, entry takes twelve digits and refuses the thirteenth.
TEST_F(EngineTest, WiderDisplayAcceptsMoreDigits) {
    Settings_Vars::nDigits = 12;
    Type("1234567890123");
    EXPECT_EQ(editNum, "+123456789012");
}

}  // namespace
