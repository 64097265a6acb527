// The arithmetic and math keys in RPN: results and stack movement, tape rows,
// the refusals with their texts, which refusals end the entry, and the
// results beyond the double range that must fail instead of storing inf.

#include <array>
#include <cmath>

#include "tests/core/KeyNames.h"

namespace {

using Calculator::Stk;

// Each case starts from LAST X -1, X x, Y y, Z 7 and T 9.
struct KeyCase {
    const char* name;
    const char* key;
    double y;
    double x;
    double result;       // new X on success
    bool twoOperand;     // the stack drops onto the result
    const char* label;   // result row on success
    // The text before the newline is the title, which the tape shows between asterisks.
    const char* alert;   // "title\nmessage" of a refusal, "" on success
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class RpnKey : public NamedKeyTest, public ::testing::WithParamInterface<KeyCase> {};

// Success: X holds the result, LAST X the old X; a two-operand key drops Z into Y and T into Z and
// keeps T, while a one-operand key keeps Y, Z and T. One tape row shows the label and the
// displayed result.
TEST_P(RpnKey, ResultStackAndTape) {
    const KeyCase& c = GetParam();
    Global_Variables::bPrint = true;
    Stk = {-1, c.x, c.y, 7, 9};
    const auto before = Stk;
    Key(c.key);
    const std::string alert = c.alert;
    if (!alert.empty()) {
        ASSERT_EQ(port.alerts.size(), 1u);
        EXPECT_EQ(port.alerts[0], alert);
        // Nothing is written, LAST X included, and no result row is printed:
        // the only row is the error report of the key release.
        EXPECT_EQ(Stk, before);
        const std::string title = alert.substr(0, alert.find('\n'));
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"*" + title + "*", ""}}));
        return;
    }
    // The streamed message is evaluated only when the check fails, that is when an alert exists,
    // so the index is in range.
    EXPECT_TRUE(port.alerts.empty()) << port.alerts[0];
    EXPECT_EQ(X(), c.result);
    // A zero result must be +0: -5 x 0 and -0 ÷ anything yield -0 in IEEE arithmetic, and the
    // display would show its sign.
    if (c.result == 0) {
        EXPECT_FALSE(std::signbit(X())) << "-0 would show a minus sign";
    }
    EXPECT_EQ(Stk[0], c.x);
    if (c.twoOperand) {
        EXPECT_EQ(Stk, (std::array<double, 5>{c.x, c.result, 7, 9, 9}));
    } else {
        EXPECT_EQ(Stk, (std::array<double, 5>{c.x, c.result, c.y, 7, 9}));
    }
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{c.label, Global_Methods::Display(c.result)}}));
    EXPECT_EQ(Calculator::LastFn, "");
    EXPECT_TRUE(Calculator::bLift);
}

const char* const kRange = "\nResult out of range";
// Alerts hold title and message joined by one newline, so the expected text is built the same way.
std::string OutOfRange(const char* title) { return std::string(title) + kRange; }

// These strings live at namespace scope so the c_str pointers stored in kRpnCases stay valid for
// the whole test run.
const std::string kTimesRange = OutOfRange("ERROR: 'x' operation");
const std::string kMinusRange = OutOfRange("ERROR: '-' operation");
const std::string kPlusRange = OutOfRange("ERROR: '+' operation");
const std::string kDivRange = OutOfRange("ERROR: '\u00F7' operation");
const std::string kPowRange = OutOfRange("ERROR: Y^X Operation");
const std::string kRecipRange = OutOfRange("ERROR: '1/X' calculation");
const std::string kPctTRange = OutOfRange("ERROR: '%T' calculation");
const std::string kDeltaRange = OutOfRange("ERROR: '\u2206%' calculation");
const std::string kPctRange = OutOfRange("ERROR: '%' calculation");
const std::string kSquareRange = OutOfRange("ERROR: 'X\u00B2' calculation");
const std::string kExpRange = OutOfRange("ERROR: 'e\u02E3' calculation");

// Key names use U+0394 for the percent-difference key, while labels and titles use U+2206. Labels
// of 1/x, %T, ∆% and % have two spaces before "=". Worked values: %T 50 / 200 x 100 = 25; ∆% (250
// - 200) / 200 x 100 = 25; % 200 x 15 / 100 = 30.
const KeyCase kRpnCases[] = {
    // two operands: Y op X
    {"divide", "\u00F7", 10, 4, 2.5, true, "[ \u00F7 ] =", ""},
    {"divide_by_zero", "\u00F7", 10, 0, 0, true, "", "ERROR: '\u00F7' operation\nDivision by 0.0"},
    {"divide_by_negative_zero", "\u00F7", 10, -0.0, 0, true, "", "ERROR: '\u00F7' operation\nDivision by 0.0"},
    {"times", "x", 6, 7, 42, true, "[ x ] =", ""},
    {"times_negative_zero", "x", -5, 0, 0, true, "[ x ] =", ""},
    {"minus", "-", 10, 4, 6, true, "[ - ] =", ""},
    {"plus", "+", 10, 4, 14, true, "[ + ] =", ""},
    {"power", "y^x", 2, 10, 1024, true, "[ x^y ] =", ""},
    {"negative_base_whole_power", "y^x", -2, 3, -8, true, "[ x^y ] =", ""},
    {"power_negative_to_fraction", "y^x", -8, 0.5, 0, true, "",
     "ERROR: Y^X Operation\nNegative Number Raised to a Non-integer Exponent"},
    {"power_zero_to_zero", "y^x", 0, 0, 0, true, "", "ERROR: Y^X Operation\n0.0 Raised to 0.0"},
    {"power_zero_to_negative", "y^x", 0, -1, 0, true, "", "ERROR: Y^X Operation\n0.0 Raised to a Negative Exponent"},
    // one operand and percentages: Y stays
    {"reciprocal", "1/x", 3, 4, 0.25, false, "[ 1/X ]  =", ""},
    {"reciprocal_of_zero", "1/x", 3, 0, 0, false, "", "ERROR: '1/X' calculation\nDivision by 0. X-stack = 0.0"},
    {"percent_total", "%T", 200, 50, 25, false, "[ %T ]  =", ""},
    {"percent_total_of_zero", "%T", 0, 50, 0, false, "", "ERROR: '%T' calculation\nDivision by 0. Y-stack = 0.0"},
    {"delta_percent", "\u0394%", 200, 250, 25, false, "[ \u2206% ]  =", ""},
    {"delta_percent_of_zero", "\u0394%", 0, 250, 0, false, "",
     "ERROR: '\u2206%' calculation\nDivision by 0. Y-stack = 0.0"},
    {"percent", "%", 200, 15, 30, false, "[ % ]  =", ""},
    {"percent_of_zero", "%", 0, 15, 0, false, "[ % ]  =", ""},
    {"percent_negative_zero", "%", -5, 0, 0, false, "[ % ]  =", ""},
    {"round", "RND", 0, 2.346, 2.35, false, "[ RND ] =", ""},
    {"round_negative", "RND", 0, -2.346, -2.35, false, "[ RND ] =", ""},
    {"factorial_5", "n!", 0, 5, 119.9999999999999, false, "[ n! ] =", ""},
    {"factorial_0", "n!", 0, 0, 1, false, "[ n! ] =", ""},
    {"factorial_70_caps", "n!", 0, 70, 9.999999999e99, false, "[ n! ] =", ""},
    {"factorial_huge_caps", "n!", 0, 1e300, 9.999999999e99, false, "[ n! ] =", ""},
    {"factorial_fraction", "n!", 0, 3.5, 0, false, "", "ERROR: 'n!' calculation\nstack-X is Non-integer"},
    {"factorial_negative", "n!", 0, -3, 0, false, "", "ERROR: 'n!' calculation\nstack-X is < 0"},
    {"factorial_negative_fraction", "n!", 0, -2.5, 0, false, "", "ERROR: 'n!' calculation\nstack-X is < 0"},
    {"square", "x\u00B2", 0, -3, 9, false, "[ X\u00B2 ] =", ""},
    {"root", "\u221Ax", 0, 16, 4, false, "[ \u221Ax ] =", ""},
    {"root_of_negative_zero", "\u221Ax", 0, -0.0, 0, false, "[ \u221Ax ] =", ""},
    {"root_of_negative", "\u221Ax", 0, -4, 0, false, "", "ERROR: '\u221Ax' calculation\nstack-X < 0.0"},
    {"exp", "e^x", 0, 0, 1, false, "[ e\u02E3 ] =", ""},
    {"ln", "LN", 0, 1, 0, false, "[ LN ] =", ""},
    {"ln_of_zero", "LN", 0, 0, 0, false, "", "ERROR: 'LN' calculation\nstack-X \u2264 0.0"},
    {"ln_of_negative", "LN", 0, -1, 0, false, "", "ERROR: 'LN' calculation\nstack-X \u2264 0.0"},
    {"frac", "FRAC", 0, -7.25, -0.25, false, "[ FRAC ] =", ""},
    {"intg", "INTG", 0, -7.9, -7, false, "[ INTG ] =", ""},
    {"intg_removes_noise", "INTG", 0, 2.99999999999, 3, false, "[ INTG ] =", ""},
    // results beyond the double range fail instead of storing inf or NaN
    {"times_out_of_range", "x", 1e200, 1e200, 0, true, "", kTimesRange.c_str()},
    {"minus_out_of_range", "-", -1e308, 1e308, 0, true, "", kMinusRange.c_str()},
    {"plus_out_of_range", "+", 1e308, 1e308, 0, true, "", kPlusRange.c_str()},
    {"divide_out_of_range", "\u00F7", 1e300, 1e-300, 0, true, "", kDivRange.c_str()},
    {"power_out_of_range", "y^x", 10, 400, 0, true, "", kPowRange.c_str()},
    {"reciprocal_out_of_range", "1/x", 0, 5e-324, 0, false, "", kRecipRange.c_str()},
    {"percent_total_out_of_range", "%T", 1e-300, 1e300, 0, false, "", kPctTRange.c_str()},
    {"delta_percent_out_of_range", "\u0394%", -1e308, 1e308, 0, false, "", kDeltaRange.c_str()},
    {"percent_out_of_range", "%", 1e300, 1e300, 0, false, "", kPctRange.c_str()},
    {"square_out_of_range", "x\u00B2", 0, 1e200, 0, false, "", kSquareRange.c_str()},
    {"exp_out_of_range", "e^x", 0, 1000, 0, false, "", kExpRange.c_str()},
};

// Each test is named by its case name.
INSTANTIATE_TEST_SUITE_P(Keys, RpnKey, ::testing::ValuesIn(kRpnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which refusals end a number being keyed in, and which leave it open.
struct EntryCase {
    const char* name;
    double y;
    const char* typed;
    const char* key;
    bool endsEntry;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class RefusedKeyEntry : public NamedKeyTest, public ::testing::WithParamInterface<EntryCase> {};

// Y is set before typing, and the typed entry lifts it into Y. The entry text and its displayed
// value are captured before the key, and LastFn is cleared so only the key decides the outcome.
TEST_P(RefusedKeyEntry, EndsTheEntryOrLeavesItOpen) {
    const EntryCase& c = GetParam();
    Global_Variables::bPrint = true;
    Stk[1] = c.y;  // the entry lifts it into Y
    Type(c.typed);
    const std::string entry = Calculator::editNum;
    const std::string pending = Global_Methods::Display(X());
    Calculator::LastFn = "";
    Key(c.key);
    ASSERT_EQ(port.alerts.size(), 1u);
    // The pending-entry row comes before the test, so it is printed anyway.
    ASSERT_FALSE(port.rows.empty());
    // The first tape row is the pending entry, printed before the refused key is checked.
    EXPECT_EQ(port.rows[0], (TapeRow{"", pending}));
    EXPECT_EQ(Calculator::bEdit, !c.endsEntry);
    if (!c.endsEntry) {
        EXPECT_EQ(Calculator::editNum, entry);
    }
}

// Refusals of ÷, %T, ∆%, √x, LN, n!, e^x and x end the entry; refusals of y^x and 1/x leave it
// open with its text unchanged.
const EntryCase kEntryCases[] = {
    {"divide", 10, "0", "\u00F7", true},
    {"percent_total", 0, "5", "%T", true},
    {"delta_percent", 0, "5", "\u0394%", true},
    {"root", 0, "4c", "\u221Ax", true},
    {"ln", 0, "0", "LN", true},
    {"factorial", 0, "3.5", "n!", true},
    {"exp_out_of_range", 0, "1000", "e^x", true},
    {"times_out_of_range", 1e300, "1e99", "x", true},
    {"power", 0, "0", "y^x", false},
    {"power_out_of_range", 10, "400", "y^x", false},
    {"reciprocal", 0, "0", "1/x", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, RefusedKeyEntry, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the refused ÷, 0 and 10 stay in X and Y, and typing 5 lifts them: X 5, Y 0, Z 10.
TEST_F(NamedKeyTest, FailedDivisionLetsTheNextNumberLift) {
    Press("10 ENTER 0 \u00F7 5");
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(Stk[2], 0);
    EXPECT_EQ(Stk[3], 10);
}

TEST_F(NamedKeyTest, OpenEntryAfterRefusedPowerIsPrintedAgain) {
    Global_Variables::bPrint = true;
    Press("0 ENTER");
    port.Clear();
    // The refused 0 y^x leaves the entry open, so the second y^x prints the new entry 2 again
    // before computing 0^2 = 0.
    Press("0 y^x 2 y^x");
    const std::vector<TapeRow> expected = {
        {"", " 0.00"}, {"*ERROR: Y^X Operation*", ""}, {"", " 2.00"}, {"[ x^y ] =", " 0.00"}};
    EXPECT_EQ(port.rows, expected);
}

// The n! key writes its error title even when it succeeds; 4! is compared with a tolerance.
TEST_F(NamedKeyTest, FactorialWritesItsTitleOnSuccessToo) {
    Global_Variables::errTitle = "";
    Press("4 n!");
    EXPECT_TRUE(port.alerts.empty());
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'n!' calculation");
    EXPECT_NEAR(X(), 24, 1e-9);
}

// RND rounds to nDecs in every display mode: six decimals give 1.234568, and ALL with two gives
// 2.35.
TEST_F(NamedKeyTest, RoundUsesTheDecimalsWhateverTheMode) {
    Calculator::Key4248();  // SCI sets six decimals
    Stk[1] = 1.23456789;
    Key("RND");
    EXPECT_EQ(X(), 1.234568);
    Settings_Vars::fixMode = "ALL";
    Settings_Vars::nDecs = 2;
    Stk[1] = 2.346;
    Key("RND");
    EXPECT_EQ(X(), 2.35);
}

// In algebraic mode only the two-operand operators differ; the other keys
// compute at once but keep LAST X.
TEST_F(NamedKeyTest, AlgebraicModeKeysKeepLastX) {
    // Each key restarts from SetUp with printing off; LAST X 123 and Y 200 must both survive.
    const char* keys[] = {"x\u00B2", "\u221Ax", "e^x", "LN", "FRAC", "INTG", "RND", "n!", "1/x", "%T", "\u0394%", "%"};
    for (const char* key : keys) {
        SetUp();
        port.Clear();
        Settings_Vars::bALG = true;
        Stk = {123, 4, 200, 7, 9};
        Key(key);
        EXPECT_TRUE(port.alerts.empty()) << key;
        EXPECT_EQ(Stk[0], 123) << key;
        EXPECT_EQ(Stk[2], 200) << key;
    }
}

// A 1/x refusal still alerts at once in algebraic mode and leaves the entry open.
TEST_F(NamedKeyTest, AlgebraicReciprocalOfZeroStillFailsAndLeavesEntryOpen) {
    Settings_Vars::bALG = true;
    Press("0 1/x");
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0], "ERROR: '1/X' calculation\nDivision by 0. X-stack = 0.0");
    EXPECT_TRUE(Calculator::bEdit);
}

// In algebraic mode ÷ only queues 5 as the text "+5E+00" with its operator, so no alert comes
// before "=".
TEST_F(NamedKeyTest, AlgebraicDivisionByZeroOnlyQueues) {
    Settings_Vars::bALG = true;
    Press("5 \u00F7 0");
    EXPECT_TRUE(port.alerts.empty());
    EXPECT_EQ(Calculator::OpStack, (std::vector<std::string>{"+5E+00", "\u00F7"}));
}

}  // namespace
