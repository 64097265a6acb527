/*
 * Checks KeyTableText, the text form of a map from character codes to key indexes: items are
 * separated by "//", and each item is "code=index". Parse is lenient about the shape of each item
 * but drops items whose code or index is out of range. Write gives text that Parse reads back into
 * the same map.
 */
#include <gtest/gtest.h>

#include "input/core/KeyTableText.h"

namespace {

using Table = std::map<int64_t, int64_t>;

struct ParseCase {
    const char* name;
    std::string text;
    Table expected;
};

// Items are read left to right, so a repeated code keeps its last index. Only the leading number
// of each part counts, truncated to a whole number. An index of 39 is dropped while 38 is kept.
// Codes must lie from 0 to 1114111; 1114112 and codes that overflow are dropped.
const ParseCase kParseCases[] = {
    {"Empty", "", {}},
    {"TwoItems", "48=0//47=10", {{48, 0}, {47, 10}}},
    {"LaterItemWins", "65=36//65=37", {{65, 37}}},
    {"CodeAloneMeansKeyZero", "65", {{65, 0}}},
    {"SecondEqualsEndsTheIndex", "65=3=9", {{65, 3}}},
    {"FractionsTruncated", "65.9=3.7", {{65, 3}}},
    {"LeadingNumberOnly", "66x=4abc", {{66, 4}}},
    {"BlankItemsSkipped", "48=0////  //49=1//", {{48, 0}, {49, 1}}},
    {"IndexOutsideTheKeysDropped", "65=39//66=-1//67=38", {{67, 38}}},
    {"CodeThatIsNoCharacterDropped", "-5=1//1114112=2//1e400=3//1114111=4", {{1114111, 4}}},
    {"HugeIndexDropped", "65=1e300", {}},
};

class KeyTableParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyTableParse, Reads) { EXPECT_EQ(KeyTableText::Parse(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, KeyTableParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Write lists the items in the map's ascending code order, and an empty map gives an empty string.
TEST(KeyTableText, WriteReadsBack) {
    const Table table{{9, 28}, {13, 30}, {65, 0}, {200, 38}};
    EXPECT_EQ(KeyTableText::Write(table), "9=28//13=30//65=0//200=38");
    EXPECT_EQ(KeyTableText::Parse(KeyTableText::Write(table)), table);
    EXPECT_EQ(KeyTableText::Write({}), "");
}

}  // namespace
