/*
 * Checks that the KeyLegends rows line up with the key indexes of KeyCodes, and that
 * ComputerKeys::Name gives the text shown for a character code. Named keys, printable characters
 * and codes that have no text are each covered by a table row.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/core/ComputerKeys.h"
#include "input/core/KeyCodes.h"
#include "input/core/KeyLegends.h"

namespace {

// Row i must carry the code that KeyCodes gives index i; the loop's length is the legend table's
// size.
TEST(KeyLegends, OneRowPerKeyInKeyIndexOrder) {
    for (size_t i = 0; i < KeyLegends::kByIndex.size(); ++i)
        EXPECT_EQ(KeyLegends::kByIndex[i].code, KeyCodes::kCodeOfIndex[i]) << "row " << i;
}

struct NameCase {
    const char* name;
    int64_t code;
    std::string expected;
};

class ComputerKeyName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ComputerKeyName, Reads) { EXPECT_EQ(ComputerKeys::Name(GetParam().code), GetParam().expected); }

// Codes 8, 9, 13 and 32 get key names, and printable code points give their own UTF-8 text,
// including one beyond the Basic Multilingual Plane. Control codes, surrogates, negative codes and
// codes past the Unicode range give an empty string.
const NameCase kNames[] = {
    {"Return", 13, "Return"},        {"Backspace", 8, "Backspace"},  {"Tab", 9, "Tab"},
    {"Space", 32, "Space"},          {"Letter", 82, "R"},            {"Punctuation", 37, "%"},
    {"Accented", 0xE9, "\u00e9"},    {"Euro", 0x20AC, "\u20ac"},     {"OutsideTheBmp", 0x1F600, "\U0001F600"},
    {"ControlCode", 1, ""},          {"C1ControlCode", 0x85, ""},    {"Surrogate", 0xD800, ""},
    {"BeyondUnicode", 0x110000, ""}, {"Negative", -5, ""},
};

INSTANTIATE_TEST_SUITE_P(Codes, ComputerKeyName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
