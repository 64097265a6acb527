/*
 * Checks the NumText conversions between numbers and text. Val reads the leading number of a text
 * and gives 0 when there is none. ParseNumber accepts only a whole number, using a chosen decimal
 * separator, and otherwise gives no value. RoundHalfAway rounds on the decimal value. Invariant
 * writes text that reads back exactly, and CodePoints counts characters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/NumberText.h"

namespace {

// Val skips leading spaces, stops at the first character that cannot extend the number, and
// ignores an exponent with no digits. It underflows to 0 and overflows to infinity, and "-0" gives
// a positive zero.
TEST(NumberText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},          {"abc", 0},        {"+", 0},         {"-", 0},        {"12", 12},
        {"+1E+05", 1e5},  {"-12.50", -12.5}, {"+0.", 0},       {".5", 0.5},     {"  7x", 7},
        {"3.5E-07", 3.5e-7}, {"12abc", 12},  {"1e", 1},        {"1e-", 1},      {"005", 5},
        {"1e-400", 0},    {"-0", 0},         {"1.2.3", 1.2},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText::Val(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(NumText::Val("1e400")));
    EXPECT_FALSE(std::signbit(NumText::Val("-0")));
}

// Spaces around the number and an exponent are accepted. With ',' as separator a '.' is still
// read, but with '.' a comma is rejected, so thousands separators fail. Out-of-range values,
// "nan", "inf" and inner spaces give no value.
TEST(NumberText, ParseNumberTakesOnlyAWholeNumber) {
    struct Case {
        const char* text;
        char sep;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", '.', 12.5},   {" -3 ", '.', -3},      {"1e3", '.', 1000},  {"12,5", ',', 12.5},
        {"12.5", ',', 12.5},   {"12,5", '.', {}},      {"", '.', {}},       {"abc", '.', {}},
        {"1e400", '.', {}},    {"nan", '.', {}},       {"inf", '.', {}},    {"1 2", '.', {}},
        {"1,234.5", '.', {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText::ParseNumber(c.text, c.sep), c.value) << '"' << c.text << '"';
}

TEST(NumberText, RoundHalfAwayOnTheDecimalValue) {
    struct Case {
        double x;
        int n;
        double rounded;
    };
    const Case cases[] = {
        {2.5, 0, 3},          {-2.5, 0, -3},          {1.005, 2, 1.01},     {0.125, 2, 0.13},
        {-1.2367, 2, -1.24},  {1234.5678, 0, 1235},   {2345678.125, 2, 2345678.13},
        {-0.001, 2, 0},       {0.0049, 2, 0},         {0.005, 2, 0.01},     {99.995, 2, 100},
        {1.23456789012345, 12, 1.234567890123},       {5e-324, 2, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText::RoundHalfAway(c.x, c.n), c.rounded) << c.x << " to " << c.n;
    EXPECT_FALSE(std::signbit(NumText::RoundHalfAway(-0.001, 2)));
}

// ParseNumber with its default separator reads Invariant's text back to the same double, the
// smallest subnormal included, and negative zero is written as "0".
TEST(NumberText, InvariantTextReadsBack) {
    for (double v : {0.1, -2.5, 1e300, 123456789.125, 1.0 / 3.0, -4.9e-324})
        EXPECT_EQ(NumText::ParseNumber(NumText::Invariant(v)), v) << NumText::Invariant(v);
    EXPECT_EQ(NumText::Invariant(-0.0), "0");
}

// The second text has three characters but more than three UTF-8 bytes.
TEST(NumberText, CodePointsCountCharactersNotBytes) {
    EXPECT_EQ(NumText::CodePoints("abc"), 3u);
    EXPECT_EQ(NumText::CodePoints("\u2211x\u00F7"), 3u);
}

}  // namespace
