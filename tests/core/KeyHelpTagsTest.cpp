/*
 * Checks KeyHelpTags, which turns a table of character codes and key indexes into an optional
 * label for each key. Label names a single code, and ForTable places those labels at key indexes.
 * The tests cover the default table, the labels of chosen codes, unlabelled codes and out-of-range
 * indexes, several codes on one key, and an empty table.
 */
#include <gtest/gtest.h>

#include "engine/SettingsVars.h"
#include "input/core/KeyHelpTags.h"

namespace {

using KeyHelpTags::ForTable;
using KeyHelpTags::Label;

// InitSettings must run first so that keyAsciiEquiv holds the default table.
TEST(KeyHelpTags, DefaultTableNamesEveryKey) {
    Settings_Vars::InitSettings();
    const auto tags = ForTable(Settings_Vars::keyAsciiEquiv);
    const std::pair<size_t, const char*> expected[] = {
        {0, "0"},    {9, "9"},  {10, "/"}, {17, "*"}, {25, "R"}, {27, "D"}, {28, "Tab"},
        {29, "←"}, {30, "⮐"}, {32, "q"}, {36, "r"}, {37, "."}, {38, "z"},
    };
    for (const auto& [index, label] : expected) EXPECT_EQ(tags[index], label) << "key " << index;
    // Under the default table, every key gets a label.
    for (const auto& tag : tags) EXPECT_TRUE(tag.has_value());
}

// Codes 10, 12, 27 and 127 get short names and 32 gets "space", while other printable ASCII codes
// give their own character. Other control codes, codes from 128 up and larger code points all give
// nothing.
TEST(KeyHelpTags, Labels) {
    EXPECT_EQ(Label(10), "LF");
    EXPECT_EQ(Label(12), "FF");
    EXPECT_EQ(Label(27), "ESC");
    EXPECT_EQ(Label(32), "space");
    EXPECT_EQ(Label(34), "\"");
    EXPECT_EQ(Label(92), "\\");
    EXPECT_EQ(Label(126), "~");
    EXPECT_EQ(Label(127), "DEL");
    for (int64_t none : {0, 7, 11, 14, 26, 28, 31, 128, 200, 0x263A}) EXPECT_FALSE(Label(none)) << none;
}

// Code 200 has no label, so key 5 stays bare. Indexes 40 and -1 lie outside the keys and write
// nothing anywhere, so key 0 also stays bare.
TEST(KeyHelpTags, UnlabelledCodesAndStrayIndexesLeaveKeysBare) {
    const auto tags = ForTable({{200, 5}, {32, 6}, {10, 7}, {65, 40}, {66, -1}});
    EXPECT_FALSE(tags[5]);
    EXPECT_EQ(tags[6], "space");
    EXPECT_EQ(tags[7], "LF");
    EXPECT_FALSE(tags[0]);
}

// Code 300, which has no label, does not clear the "B" that code 66 gave key 3.
TEST(KeyHelpTags, LaterCodeOfOneKeyWins) {
    const auto tags = ForTable({{65, 3}, {66, 3}, {300, 3}});
    EXPECT_EQ(tags[3], "B");
}

TEST(KeyHelpTags, EmptyTableNoTags) {
    for (const auto& tag : ForTable({})) EXPECT_FALSE(tag);
}

}  // namespace
