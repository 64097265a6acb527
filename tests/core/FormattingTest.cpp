/*
 * Checks how the engine turns a double into text: Global_Methods::Display returns the number text,
 * and Calculator::DisplayX builds the display line from stack register 1. A parameterised table
 * covers the FIX, SCI, ENG and ALL modes, including rounding, overflow and underflow. Further
 * tests cover separators, unknown mode names, NaN, wider digit counts, out-of-range settings,
 * operand texts from toChars, the held PREFIX key, and the tape rows printed by the FIX and SCI
 * keys. Every test sets the Settings_Vars globals before it calls the code, because that code
 * reads them at call time.
 */
#include <cmath>
#include <limits>

#include "engine/NumberText.h"
#include "tests/core/TestSupport.h"

namespace {

// One table row: the mode and decimal count to set, the value, the text Display should return, and
// the display line as text plus a pad count for Pad.
struct DisplayCase {
    const char* name;
    const char* mode;
    int64_t decs;
    double value;
    const char* number;
    const char* display;  // display text without its pad
    // In rows with a non-zero pad, the text length plus the pad is 11 once thousands separators
    // are left out. For example, " 0.00" has 5 characters and pad 6, and " 1,234.50" has 9
    // characters, one comma and pad 3.
    size_t pad;
};

// gtest calls PrintTo for a parameter in failure messages, so only the case name is printed
// instead of a byte dump of the struct.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayTable : public EngineTest, public ::testing::WithParamInterface<DisplayCase> {};

// Both checks use the same mode and decimal settings. The display line differs from the number
// text only by dropping the "E" of the exponent, as in " 5.000000E-03" against " 5.000000-03".
TEST_P(DisplayTable, NumberAndDisplayText) {
    const DisplayCase& c = GetParam();
    Settings_Vars::fixMode = c.mode;
    Settings_Vars::nDecs = c.decs;
    EXPECT_EQ(Global_Methods::Display(c.value), c.number);
    Calculator::Stk[1] = c.value;
    Calculator::DisplayX();
    EXPECT_EQ(Calculator::dspLine, Pad(c.display, c.pad));
}

const DisplayCase kDisplayCases[] = {
    {"fix_positive", "FIX", 2, 1234.5, " 1,234.50", " 1,234.50", 3},
    {"fix_negative", "FIX", 2, -1234.5, "-1,234.50", "-1,234.50", 3},
    {"fix_zero", "FIX", 2, 0, " 0.00", " 0.00", 6},
    {"fix_half_up_decimal", "FIX", 2, 1.005, " 1.01", " 1.01", 6},
    {"fix_small_stays_fixed", "FIX", 2, 0.01, " 0.01", " 0.01", 6},
    {"fix_too_small_goes_sci", "FIX", 2, 0.005, " 5.000000E-03", " 5.000000-03", 0},
    {"fix_nine_digits", "FIX", 2, 123456789, " 123,456,789.0", " 123,456,789.0", 0},
    {"fix_ten_digits", "FIX", 2, 9999999999, " 9,999,999,999.", " 9,999,999,999.", 0},
    {"fix_rounds_past_ten_digits", "FIX", 2, 9999999999.6, " 1.000000E+10", " 1.000000+10", 0},
    {"fix_eleven_digits", "FIX", 2, 12345678901, " 1.234568E+10", " 1.234568+10", 0},
    {"underflow", "FIX", 2, 1e-100, " 0.000000E+00", " 0.000000+00", 0},
    {"negative_underflow", "FIX", 2, -1e-100, " 0.000000E+00", " 0.000000+00", 0},
    {"overflow", "FIX", 2, 1e100, " 9.999999E+99", " 9.999999+99", 0},
    {"negative_overflow", "FIX", 2, -2.5e120, "-9.999999E+99", "-9.999999+99", 0},
    {"fix0_half_up", "FIX", 0, 2.5, " 3.", " 3.", 8},
    {"fix0_fraction_goes_sci", "FIX", 0, 0.5, " 5.000000E-01", " 5.000000-01", 0},
    {"fix9", "FIX", 9, 12.5, " 12.50000000", " 12.50000000", 0},
    {"sci", "SCI", 2, 1234.5, " 1.234500E+03", " 1.234500+03", 0},
    {"sci_negative_small", "SCI", 2, -0.000123456789, "-1.234568E-04", "-1.234568-04", 0},
    {"sci_zero", "SCI", 2, 0, " 0.000000E+00", " 0.000000+00", 0},
    {"eng_thousands", "ENG", 2, 12345, " 12.3450E+03", " 12.3450+03", 0},
    {"eng_units", "ENG", 2, 5, " 5.00000E+00", " 5.00000+00", 0},
    {"eng_1234_5", "ENG", 2, 1234.5, " 1.23450E+03", " 1.23450+03", 0},
    {"eng_123456", "ENG", 2, 123456, " 123.456E+03", " 123.456+03", 0},
    {"eng_milli", "ENG", 2, 0.01234, " 12.3400E-03", " 12.3400-03", 0},
    {"eng_tenths", "ENG", 2, 0.1234, " 123.400E-03", " 123.400-03", 0},
    {"eng_zero", "ENG", 2, 0, " 0.00000E+00", " 0.00000+00", 0},
    // Rounding up to the next power of ten keeps the width of the text.
    {"eng_carry_renormalised", "ENG", 2, 9.999996, " 10.0000E+00", " 10.0000+00", 0},
    {"eng_carry_to_next_group", "ENG", 2, 999.9996, " 1.00000E+03", " 1.00000+03", 0},
    {"eng_overflow_keeps_width", "ENG", 2, 1e100, " 9.99999E+99", " 9.99999+99", 0},
    {"all_fraction", "ALL", 2, 1.5, " 1.5", " 1.5", 7},
    {"all_whole", "ALL", 2, 3, " 3.", " 3.", 8},
    {"all_small_goes_sci", "ALL", 2, 0.001, " 1.000000E-03", " 1.000000-03", 0},
    {"all_nine_decimals", "ALL", 9, 1.0 / 3.0, " 0.333333333", " 0.333333333", 0},
    {"all_rounds", "ALL", 2, 1.256, " 1.26", " 1.26", 6},
    // The decimal rule holds at every magnitude.
    {"fix_large_half_up", "FIX", 2, 2345678.125, " 2,345,678.13", " 2,345,678.13", 0},
    {"fix_negative_half_away", "FIX", 2, -2.675, "-2.68", "-2.68", 6},
    {"fix_noise_does_not_decide_tie", "FIX", 2, 1.0049999999999999, " 1.01", " 1.01", 6},
    {"fix_below_tie", "FIX", 2, 1.0049, " 1.00", " 1.00", 6},
    {"fix_carry_adds_digit", "FIX", 2, 99.999, " 100.00", " 100.00", 4},
    {"fix_fewer_decimals_when_long", "FIX", 4, 1234567.891, " 1,234,567.891", " 1,234,567.891", 0},
    {"fix_keeps_decimals_when_room", "FIX", 4, 123456.789, " 123,456.7890", " 123,456.7890", 0},
    {"negative_zero_has_no_sign", "FIX", 2, -0.0, " 0.00", " 0.00", 6},
    {"infinity_is_overflow", "FIX", 2, std::numeric_limits<double>::infinity(), " 9.999999E+99", " 9.999999+99",
     0},
    {"negative_infinity", "SCI", 2, -std::numeric_limits<double>::infinity(), "-9.999999E+99", "-9.999999+99", 0},
};

// Test names come from each row's name field, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Display, DisplayTable, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Swapping the separators changes only the characters, not the digits or the pad.
TEST_F(EngineTest, CommaDecimalSeparator) {
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    EXPECT_EQ(Global_Methods::Display(1234.5), " 1.234,50");
    Calculator::Stk[1] = 1234.5;
    Calculator::DisplayX();
    EXPECT_EQ(Calculator::dspLine, Pad(" 1.234,50", 3));
}

// Display writes "FIX" back over an unrecognised mode name. Because 1e15 has too many digits for
// FIX, it then falls to scientific form. Lower-case and mixed-case mode names are honoured and
// left unchanged.
TEST_F(EngineTest, UnknownModeBecomesFix) {
    Settings_Vars::fixMode = "bogus";
    EXPECT_EQ(Global_Methods::Display(1e15), " 1.000000E+15");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    Settings_Vars::fixMode = "sci";
    EXPECT_EQ(Global_Methods::Display(1234.5), " 1.234500E+03");
    EXPECT_EQ(Settings_Vars::fixMode, "sci");
    Settings_Vars::fixMode = "Eng";
    EXPECT_EQ(Global_Methods::Display(12345.6), " 12.3456E+03");
    EXPECT_EQ(Settings_Vars::fixMode, "Eng");
}

// The display line is only checked not to spell the library's "nan".
TEST_F(EngineTest, NotANumberShowsAMarker) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Global_Methods::Display(nan), " Error");
    Calculator::Stk[1] = nan;
    Calculator::DisplayX();
    EXPECT_EQ(Calculator::dspLine.find("nan"), std::string::npos);
}

// The SCI mantissa has nDigits minus 3 digits: 7 at the default ten, 9 at 12 and 13 at 16. The
// overflow cap widens to match. 9.99999999999999e99 rounds up at 13 digits past the range and is
// capped too.
TEST_F(EngineTest, WiderDisplays) {
    Settings_Vars::nDigits = 12;
    EXPECT_EQ(Global_Methods::FormatSCI(1234.5), "1.23450000E+03");
    Settings_Vars::nDigits = 16;
    EXPECT_EQ(Global_Methods::Display(1e100), " 9.999999999999E+99");
    EXPECT_EQ(Global_Methods::Display(9.99999999999999e99), " 9.999999999999E+99");
}

// The stored values are not checked; only the output is. An nDecs of 1000 acts as 9 decimals
// within ten digits, and -5 acts as 0, so 1.5 rounds to 2.
TEST_F(EngineTest, OutOfRangeSettingsAreClampedWhereUsed) {
    Settings_Vars::nDigits = -40;
    Settings_Vars::nDecs = 1000;
    EXPECT_EQ(Global_Methods::Display(1.5), " 1.500000000");
    Settings_Vars::nDigits = 1000000;
    Settings_Vars::nDecs = -5;
    EXPECT_EQ(Global_Methods::Display(1.5), " 2.");
}

// toChars writes a sign, one leading digit, at most sixteen significant digits and a signed
// exponent. Because of the sixteen-digit limit, 0.1 + 0.2 reads back as 0.3 rather than the exact
// binary sum.
TEST_F(EngineTest, OperandTexts) {
    EXPECT_EQ(Global_Methods::toChars(15), "+1.5E+01");
    EXPECT_EQ(Global_Methods::toChars(-0.25), "-2.5E-01");
    EXPECT_EQ(Global_Methods::toChars(1.0 / 3.0), "+3.333333333333333E-01");
    EXPECT_EQ(NumText::Val(Global_Methods::toChars(0.1 + 0.2)), 0.3);
    EXPECT_EQ(NumText::Val(Global_Methods::toChars(0)), 0.0);
    EXPECT_EQ(NumText::Val(Global_Methods::toChars(-1.5e-300)), -1.5e-300);
}

// A value and the ten mantissa digits the PREFIX key should show for it.
struct PrefixCase {
    double x;
    const char* digits;
};

// The held key shows ten mantissa digits with no sign or point: trailing zeros pad -1234.5678, and
// 2/3 rounds its last digit up to 7. The port is cleared on each pass, so exactly one tape row is
// expected for each value.
TEST_F(EngineTest, PrefixShowsAllDigitsWhileHeld) {
    const PrefixCase cases[] = {{-1234.5678, "1234567800"}, {0, "0000000000"}, {2.0 / 3.0, "6666666667"}};
    Global_Variables::bPrint = true;
    for (const auto& c : cases) {
        port.Clear();
        Calculator::Stk[1] = c.x;
        Calculator::Key4236();
        EXPECT_EQ(Calculator::dspLine, c.digits) << c.x;
        ASSERT_EQ(port.rows.size(), 1u);
        EXPECT_EQ(port.rows[0], (TapeRow{"[ PREFIX ]", c.digits}));
    }
}

// Key4209 takes its decimal count from parVal. Key4248 then switches to SCI and sets nDecs to 6.
// Each key prints one row showing X in the new format.
TEST_F(EngineTest, FixAndSciKeysPrintInTheNewFormat) {
    Global_Variables::bPrint = true;
    Calculator::Stk[1] = 1234.5;
    Calculator::parVal = "4";
    Calculator::Key4209();
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    Calculator::Key4248();
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Settings_Vars::nDecs, 6);
    ASSERT_EQ(port.rows.size(), 2u);
    EXPECT_EQ(port.rows[0], (TapeRow{" [ FIX ] 4", " 1,234.5000"}));
    EXPECT_EQ(port.rows[1], (TapeRow{"[ FIX ] SCI", " 1.234500E+03"}));
}

// The FIX key ends the number entry started by Type, and the entered number gets no tape row of
// its own; only the FIX row is printed.
TEST_F(EngineTest, FixKeyEndsEntryWithoutPendingRow) {
    Global_Variables::bPrint = true;
    Type("12");
    Calculator::parVal = "0";
    Calculator::Key4209();
    EXPECT_FALSE(Calculator::bEdit);
    ASSERT_EQ(port.rows.size(), 1u);
    EXPECT_EQ(port.rows[0], (TapeRow{" [ FIX ] 0", " 12."}));
}

// Whatever the operand text, whether it overflows, is negative or is not a number, nDecs ends up
// within 0 to 9.
TEST_F(EngineTest, FixKeyClampsAnOperandFromAFile) {
    for (const char* operand : {"1e400", "-3", "nonsense", "12"}) {
        Calculator::parVal = operand;
        Calculator::Key4209();
        EXPECT_GE(Settings_Vars::nDecs, 0) << operand;
        EXPECT_LE(Settings_Vars::nDecs, 9) << operand;
    }
}

}  // namespace
