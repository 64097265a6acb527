// Algebraic entry: strictly left to right, operator replacement, parentheses,
// operands queued as sixteen-digit texts, and the refusals of a queued
// operation.

#include <limits>

#include "engine/Algebraic.h"
#include "tests/core/KeyNames.h"

namespace {

using Calculator::OpStack;

class AlgebraicTest : public NamedKeyTest {
protected:
    void SetUp() override {
        NamedKeyTest::SetUp();
        Settings_Vars::bALG = true;
    }
    // The pending report of the last failed key, "" when none failed.
    std::string Alert() const { return port.alerts.empty() ? "" : port.alerts.back(); }
};

struct ChainCase {
    const char* name;
    const char* keys;
    double x;
    const char* alert;  // title and message of the refusal, "" when none
    size_t queued;      // items left in the operation list
    bool pending;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name << ": " << c.keys; }

class AlgebraicChain : public AlgebraicTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(AlgebraicChain, ComputesLeftToRight) {
    const ChainCase& c = GetParam();
    Press(c.keys);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Alert(), c.alert);
    EXPECT_EQ(OpStack.size(), c.queued);
    EXPECT_EQ(Calculator::bPending, c.pending);
}

const char* const kDivision = "ERROR: Division Operation\nDivision by 0.0";

const ChainCase kChains[] = {
    {"no_precedence", "2 + 3 x 4 =", 20, "", 0, false},
    {"operator_replaces_operator", "2 + x 3 =", 6, "", 0, false},
    {"parentheses_group", "2 x ( 3 + 4 ) =", 14, "", 0, false},
    {"close_leaves_outer_operation", "2 + ( 5 )", 5, "", 2, true},
    {"parenthesised_value", "2 + ( 5 ) =", 7, "", 0, false},
    {"operator_after_open_queues_x", "2 + ( x 3 ) =", 8, "", 0, false},
    {"subtraction_left_to_right", "10 - 2 - 3 =", 5, "", 0, false},
    {"powers_left_to_right", "2 y^x 3 y^x 2 =", 64, "", 0, false},
    // The intermediate 0.30000000000000004 is queued with sixteen digits and
    // reads back as 0.3.
    {"operands_keep_sixteen_digits", "0.1 + 0.2 - 0.3 =", 0, "", 0, false},
    {"zero_to_zero_is_one", "0 y^x 0 =", 1, "", 0, false},
    {"negative_base_whole_power", "8 CHS y^x 3 =", -512, "", 0, false},
    {"division", "7 \u00F7 2 =", 3.5, "", 0, false},
    {"percent_of_pending_sum", "200 + 10 % =", 220, "", 0, false},
    {"percent_under_product", "200 x 10 % =", 20, "", 0, false},
    {"percent_with_nothing_queued", "10 %", 0.1, "", 0, false},
    {"equals_with_nothing_pending", "5 =", 5, "", 0, false},
    // A refusal drops the refused operation and keeps bPending until the
    // next operator or "=".
    {"division_by_zero", "5 \u00F7 0 =", 0, kDivision, 0, true},
    {"after_refusal_equals_clears", "5 \u00F7 0 = =", 0, kDivision, 0, false},
    {"refusal_inside_operator", "5 \u00F7 0 + 1 =", 1, kDivision, 0, false},
    {"zero_to_negative", "0 y^x 1 CHS =", -1, "ERROR: Y^X Operation\n0.0 raised to Negative Number", 0, true},
    {"negative_to_fraction", "8 CHS y^x 0.5 =", 0.5,
     "ERROR: Y^X Operation\nNegative Number raised to Non-Integer.", 0, true},
    {"refusal_keeps_outer_operations", "2 + ( 5 \u00F7 0 ) =", 2, kDivision, 0, false},
    // A result beyond the double range fails and leaves X as it was.
    {"product_out_of_range", "1e99 x 1e99 x 1e99 x 1e99 =", 1e99, "ERROR: 'x' operation\nResult out of range", 0,
     true},
    {"power_out_of_range", "10 y^x 400 =", 400, "ERROR: Y^X Operation\nResult out of range", 0, true},
    // The failed quotient is dropped and X (1e-99) is queued in its place.
    {"quotient_out_of_range", "1e99 y^x 3 \u00F7 1e99c x 1e99c =", 1e-99 * 1e-99,
     "ERROR: Division Operation\nResult out of range", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Chains, AlgebraicChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlgebraicTest, TapeOfAChainWithAnIntermediateResult) {
    Global_Variables::bPrint = true;
    Press("2 + 3 x 4 =");
    const std::vector<TapeRow> expected = {
        {"", " 2.00"}, {"[ + ]", ""}, {"", " 3.00"}, {"", " 5.00"}, {"[ x ]", ""}, {"", " 4.00"}, {"=", " 20.00"},
    };
    EXPECT_EQ(port.rows, expected);
}

TEST_F(AlgebraicTest, ReplacedOperatorPrintsNoIntermediateResult) {
    Global_Variables::bPrint = true;
    Press("2 + x 3 =");
    const std::vector<TapeRow> expected = {
        {"", " 2.00"}, {"[ + ]", ""}, {"[ x ]", ""}, {"", " 3.00"}, {"=", " 6.00"},
    };
    EXPECT_EQ(port.rows, expected);
}

TEST_F(AlgebraicTest, OperatorsLeaveTheirMarkAndNoLift) {
    const struct {
        const char* key;
        const char* op;
        const char* mark;
    } cases[] = {{"\u00F7", "\u00F7", "10"}, {"x", "x", "20"}, {"y^x", "^", "21"}, {"-", "-", "30"}, {"+", "+", "40"}};
    for (const auto& c : cases) {
        SetUp();
        port.Clear();
        Press(std::string("3 ") + c.key);
        EXPECT_EQ(OpStack, (std::vector<std::string>{"+3E+00", c.op})) << c.key;
        EXPECT_EQ(Calculator::LastFn, c.mark) << c.key;
        EXPECT_FALSE(Calculator::bLift) << c.key;
        EXPECT_TRUE(Calculator::bPending) << c.key;
    }
}

TEST_F(AlgebraicTest, AfterCloseTheOpenMarkerStaysUntilEquals) {
    Press("2 x ( 3 + 4 )");
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(OpStack, (std::vector<std::string>{"+2E+00", "x", "("}));
    EXPECT_TRUE(Calculator::bPending);
}

TEST_F(AlgebraicTest, OperatorsAndEqualsLeaveLastXAlone) {
    Press("8 + 5 =");
    EXPECT_EQ(X(), 13);
    // The entry of 5 saved the 8 it replaced; nothing after it touched LAST X.
    EXPECT_EQ(Calculator::Stk[0], 8);
}

// The largest double's sixteen-digit operand text lies just past the double
// range; it must still read back as a finite operand.
TEST_F(AlgebraicTest, LargestOperandReadsBackFinite) {
    constexpr double kMax = std::numeric_limits<double>::max();
    Calculator::Stk[1] = kMax;
    Key("-");
    Calculator::Stk[1] = kMax;
    Key("=");
    EXPECT_TRUE(port.alerts.empty());
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Calculator::OperandValue(Global_Methods::toChars(-kMax)), -kMax);
}

TEST_F(AlgebraicTest, ModeSwitchKeepsQueuedOperations) {
    Global_Variables::bPrint = true;
    Press("2 + 3 RPN");
    EXPECT_FALSE(Settings_Vars::bALG);
    Calculator::CalcPrevious(true);  // inert in RPN
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(OpStack.size(), 2u);
    EXPECT_TRUE(Calculator::bPending);
    Press("ALG =");
    EXPECT_EQ(X(), 5);
    const std::vector<TapeRow> expected = {{"", " 2.00"},       {"[ + ]", ""}, {"", " 3.00"},
                                           {"[ RPN ] Mode", ""}, {"[ ALG ] Mode", ""}, {"=", " 5.00"}};
    EXPECT_EQ(port.rows, expected);
}

TEST_F(AlgebraicTest, ModeKeysTouchNeitherStackNorProgram) {
    Calculator::PrgLst[0] = "42|16";
    Press("4 ENTER");
    Key("RPN");
    Key("ALG");
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Calculator::PrgLst[0], "42|16");
}

}  // namespace
