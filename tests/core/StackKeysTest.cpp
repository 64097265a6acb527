// The stack keys: how they move the stack, the marks they leave for the next
// key, their tape rows, CLx with its undo record and double press, and the
// parentheses and equals of algebraic mode.

#include <array>

#include "keys/StackKeys.h"
#include "tests/core/KeyNames.h"

namespace {

using Calculator::OpStack;
using Calculator::Stk;
using Stack = std::array<double, 5>;

// Index 0 of Stk holds LAST X and indexes 1 to 4 hold X, Y, Z and T. Each roll moves every level
// down one place and X into T, so X 4, T 1 becomes X 3, T 4, and four rolls bring the stack back.
TEST_F(NamedKeyTest, RollDownCyclesTheFourLevels) {
    Press("1 ENTER 2 ENTER 3 ENTER 4");
    EXPECT_EQ(Stk, (Stack{0, 4, 3, 2, 1}));
    Key("R\u2193");
    EXPECT_EQ(Stk, (Stack{0, 3, 2, 1, 4}));
    Press("R\u2193 R\u2193 R\u2193");
    EXPECT_EQ(Stk, (Stack{0, 4, 3, 2, 1}));
}

// Exchange swaps only X and Y. LAST X 9 and Z, T stay put, so two presses restore the stack
// exactly.
TEST_F(NamedKeyTest, ExchangeTwiceRestoresAndKeepsLastX) {
    Stk = {9, 1, 2, 3, 4};
    Key("x\u2277y");
    EXPECT_EQ(Stk, (Stack{9, 2, 1, 3, 4}));
    Key("x\u2277y");
    EXPECT_EQ(Stk, (Stack{9, 1, 2, 3, 4}));
}

struct SequenceCase {
    const char* name;
    bool alg;
    const char* keys;
    Stack stack;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name << ": " << c.keys; }

class StackSequence : public NamedKeyTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(StackSequence, LeavesTheStack) {
    const SequenceCase& c = GetParam();
    Settings_Vars::bALG = c.alg;
    Press(c.keys);
    EXPECT_EQ(Stk, c.stack);
}

// After 5 ENTER CLx the 0 is not lifted, so 7 replaces it and Y keeps 5. 3 ENTER 4 + leaves X 7
// and LAST X 4, and LSTx lifts that 4 over 7 unless ENTER or CLx turned lifting off first. In
// algebraic mode LSTx exchanges X with LAST X, so 8 + 5 brings back 8 and a second press returns
// 5.
const SequenceCase kSequences[] = {
    {"no_lift_after_clx", false, "5 ENTER CLx 7", {0, 7, 5, 0, 0}},
    {"undo_after_clx", false, "5 ENTER CLx Undo", {0, 5, 5, 0, 0}},
    // A second CLx in a row throws the records away.
    {"double_clx_cannot_be_undone", false, "5 ENTER CLx CLx Undo", {0, 0, 5, 0, 0}},
    {"enter_lifts_every_time", false, "5 ENTER ENTER", {0, 5, 5, 5, 0}},
    {"last_x_lifts", false, "3 ENTER 4 + LSTx", {4, 4, 7, 0, 0}},
    {"last_x_after_enter_overwrites", false, "3 ENTER 4 + ENTER LSTx", {4, 4, 7, 0, 0}},
    {"last_x_after_clx_overwrites", false, "3 ENTER 4 + 9 CLx LSTx", {4, 4, 7, 0, 0}},
    {"alg_last_x_brings_back_replaced_x", true, "8 + 5 LSTx", {5, 8, 0, 0, 0}},
    {"alg_last_x_twice_returns", true, "8 + 5 LSTx LSTx", {8, 5, 0, 0, 0}},
    {"alg_equals_does_not_lift", true, "2 + 3 =", {2, 5, 0, 0, 0}},
    {"alg_roll_and_exchange_as_rpn", true, "1 ENTER 2 x\u2277y R\u2193", {1, 2, 0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Keys, StackSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// What each key prints, after "5" was keyed in, and the marks it leaves.
struct RowCase {
    const char* name;
    bool alg;
    const char* keys;  // pressed after the entry of 5
    std::vector<TapeRow> rows;
    // The first CLx leaves a code here and the second clears it, so a third press acts as a first
    // again; ENTER leaves its own code.
    const char* lastFn;
    bool lift;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class StackKeyRows : public NamedKeyTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StackKeyRows, PrintsAndMarks) {
    const RowCase& c = GetParam();
    Settings_Vars::bALG = c.alg;
    Global_Variables::bPrint = true;
    // LAST X 6 differs from the old X 9, so the rows below show which of the two a key brings
    // back.
    Stk = {6, 9, 1, 2, 3};
    Type("5");  // lifts: X 5, Y 9, Z 1, T 2
    Press(c.keys);
    EXPECT_EQ(port.rows, c.rows);
    EXPECT_EQ(Calculator::LastFn, c.lastFn);
    EXPECT_EQ(Calculator::bLift, c.lift);
    EXPECT_FALSE(Calculator::bEdit);
}

// The leading row with an empty label is the pending entry 5, printed before the key's own row; in
// algebraic mode LSTx shows the replaced X 9, not LAST X 6.
const RowCase kRows[] = {
    {"roll_down", false, "R\u2193", {{"", " 5.00"}, {"[ R\u2193 ]", " 9.00"}}, "", true},
    {"exchange", false, "x\u2277y", {{"", " 5.00"}, {"[ X\u21C4Y ]", " 9.00"}}, "", true},
    // CLx prints no pending-entry row.
    {"clx_first", false, "CLx", {{"[ CLX ] ", " 0.00"}}, "35", false},
    {"clx_second", false, "CLx CLx", {{"[ CLX ] ", " 0.00"}, {"[ CLX ] ", " 0.00"}}, "", false},
    {"clx_third_is_first_again", false, "CLx CLx CLx",
     {{"[ CLX ] ", " 0.00"}, {"[ CLX ] ", " 0.00"}, {"[ CLX ] ", " 0.00"}}, "35", false},
    // ENTER's own row shows the entered number instead.
    {"enter", false, "ENTER", {{"[ ENTER ]", " 5.00"}}, "36", false},
    {"enter_twice", false, "ENTER ENTER", {{"[ ENTER ]", " 5.00"}, {"[ ENTER ]", " 5.00"}}, "36", false},
    {"last_x", false, "LSTx", {{"", " 5.00"}, {"[ LSTX ] ", " 6.00"}}, "", true},
    {"equals", true, "=", {{"", " 5.00"}, {"=", " 5.00"}}, "", true},
    {"alg_last_x", true, "LSTx", {{"", " 5.00"}, {"[ LSTX ] ", " 9.00"}}, "", true},
    // "(" leaves the entry in X unqueued and prints no pending-entry row.
    {"open", true, "(", {{"[ ( ] ", "("}}, "", true},
    {"close_with_nothing_pending", true, ")", {{"", " 5.00"}, {"[ ) ] ", " 5.00"}}, "", true},
};

INSTANTIATE_TEST_SUITE_P(Keys, StackKeyRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// CLx appends its record, index 1 with the cleared 1.5, behind the existing one and marks an undo
// as available.
TEST_F(NamedKeyTest, ClxRecordsXAndKeepsEarlierRecords) {
    Calculator::UndoStack = {"STK|2|3"};
    Stk[1] = 1.5;
    Key("CLx");
    EXPECT_EQ(Calculator::UndoStack, (std::vector<std::string>{"STK|2|3", "STK|1|1.5"}));
    EXPECT_TRUE(Calculator::bUndo);
}

// The double CLx empties both queues yet leaves bPending set; 4 = then ends that pending state
// with X 4.
TEST_F(NamedKeyTest, SecondClxDropsQueuedOperationsButNotThePendingFlag) {
    Settings_Vars::bALG = true;
    Press("2 + 3 CLx CLx");
    EXPECT_TRUE(OpStack.empty());
    EXPECT_TRUE(Calculator::UndoStack.empty());
    EXPECT_FALSE(Calculator::bUndo);
    EXPECT_TRUE(Calculator::bPending);
    Press("4 =");
    EXPECT_EQ(X(), 4);
    EXPECT_FALSE(Calculator::bPending);
}

// With no entry open, backspace writes the same undo record and CLX row as CLx.
TEST_F(NamedKeyTest, BackspaceWithoutEntryIsClx) {
    Global_Variables::bPrint = true;
    Stk[1] = 5;
    Key("\u232B");
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Calculator::UndoStack, (std::vector<std::string>{"STK|1|5"}));
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ CLX ] ", " 0.00"}}));
}

// In RPN g STO and g RCL are the STO and RCL prefixes; the parenthesis steps
// still run from a program, where they find nothing queued.
TEST_F(NamedKeyTest, ParenthesisStepsInRpnAreInert) {
    // Called directly, as from a program, with nothing queued, these two steps leave X 4 and Y 3
    // as keyed.
    Press("3 ENTER 4");
    Calculator::Key4344();
    Calculator::Key4345();
    EXPECT_EQ(Stk, (Stack{0, 4, 3, 0, 0}));
}

TEST_F(NamedKeyTest, LastXFromAFileStepIsLastX) {
    Press("3 ENTER 4 +");
    Calculator::Key4336();
    EXPECT_EQ(Stk, (Stack{4, 4, 7, 0, 0}));
}

// The close evaluates 3 + 4 while 2 x stays queued; = then completes 2 x 7.
TEST_F(NamedKeyTest, CloseShowsTheInnerResultWithTheOuterStillPending) {
    Settings_Vars::bALG = true;
    Press("2 x ( 3 + 4 )");
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(Calculator::dspLine.substr(0, 5), " 7.00");
    EXPECT_TRUE(Calculator::bPending);
    Key("=");
    EXPECT_EQ(X(), 14);
    EXPECT_FALSE(Calculator::bPending);
}

// A second ( with nothing before it adds no marker; after the queue is emptied, 2 x queues the
// operand, written +2E+00, and the operator, and each ( pushes its own marker.
TEST_F(NamedKeyTest, OpenParenthesesKeepOneLoneMarker) {
    Settings_Vars::bALG = true;
    Press("( (");
    EXPECT_EQ(OpStack, (std::vector<std::string>{"("}));
    EXPECT_TRUE(Calculator::bPending);
    Press("CLx CLx 2 x ( (");
    EXPECT_EQ(OpStack, (std::vector<std::string>{"+2E+00", "x", "(", "("}));
}

// The refused division still prints the pending entry, the = row and the error row, and closes the
// entry.
TEST_F(NamedKeyTest, RefusedEqualsStillPrintsAndEnds) {
    Settings_Vars::bALG = true;
    Global_Variables::bPrint = true;
    Press("5 \u00F7 0");
    port.Clear();
    Key("=");
    const std::vector<TapeRow> expected = {{"", " 0.00"}, {"=", " 0.00"}, {"*ERROR: Division Operation*", ""}};
    EXPECT_EQ(port.rows, expected);
    EXPECT_FALSE(Calculator::bEdit);
}

}  // namespace
