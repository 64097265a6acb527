/*
 * Tests the register store and recall keys by calling them directly on engine state reset by
 * EngineTest. A table runs every key that takes a register operand through parsing and range
 * checks. Focused tests then check how each key ends or keeps a typed entry, lifts the stack,
 * prints tape rows and reads or writes Fin's TVM registers. Each test plants values in StoReg, Stk
 * and parVal, presses keys, and compares globals and the RecordingPort's rows. Stk[1] is X, as the
 * fixture's X() reads it, and Stk[2] is the level above it.
 */
#include "keys/StorageKeys.h"

#include "engine/NumberText.h"
#include "keys/RegisterArith.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

// Every register holds its own index plus a half, so a test can tell which
// one a key read or wrote.
void MarkRegisters() {
    for (size_t i = 0; i < kRegisters; ++i) StoReg[i] = static_cast<double>(i) + 0.5;
}

// ---- The register index rule, through every key that takes a register ----

enum class Use { Store, Recall, StoreAdd };

// One table row: the key, what it does with the register, the operand text placed in parVal, and
// the register that text must resolve to; refused rows also carry the exact error title and
// message.
struct IndexCase {
    const char* name;
    void (*key)();
    Use use;
    const char* operand;
    int64_t index;  // -1: refused
    const char* title = "";
    const char* message = "";
};

class RegisterIndexTable : public EngineTest, public ::testing::WithParamInterface<IndexCase> {};

// A refusal must set the error and leave every register marker and X = 42 untouched; an accepted
// operand is checked only through the register it resolved to.
TEST_P(RegisterIndexTable, OperandNamesTheRegisterOrIsRefused) {
    const IndexCase& c = GetParam();
    MarkRegisters();
    Stk = {0, 42, 2, 3, 4};
    parVal = c.operand;
    c.key();
    if (c.index < 0) {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, c.title);
        EXPECT_EQ(Global_Variables::errMsg, c.message);
        for (size_t i = 0; i < kRegisters; ++i) EXPECT_EQ(StoReg[i], i + 0.5) << "register " << i;
        EXPECT_EQ(Stk[1], 42);
        return;
    }
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    // Marker of the resolved register: index 7 gives 7.5, so STO+ must leave 49.5 there.
    const double before = static_cast<double>(c.index) + 0.5;
    switch (c.use) {
        case Use::Store: EXPECT_EQ(StoReg[c.index], 42); break;
        case Use::Recall: EXPECT_EQ(Stk[1], before); break;
        case Use::StoreAdd: EXPECT_EQ(StoReg[c.index], before + 42); break;
    }
}

// The rows pin the operand rules. Text is truncated toward zero (5.7 gives 5, -0.5 gives 0), and
// empty or non-numeric text means register 0. Plain STO and RCL take 0 to 99. The point keys add
// 10 first, so 5 gives 15, -10 gives 0, 9 gives 19, and 12 gives 22, which is refused. The
// arithmetic store keys take only 0 to 9. The message shows the index after that arithmetic, so
// 1e999 shows as the infinity sign.
const IndexCase kIndexCases[] = {
    {"sto_digit", Key44, Use::Store, "5", 5},
    {"sto_empty_is_r0", Key44, Use::Store, "", 0},
    {"sto_not_a_number_is_r0", Key44, Use::Store, "abc", 0},
    {"sto_truncates", Key44, Use::Store, "5.7", 5},
    {"sto_minus_half_is_r0", Key44, Use::Store, "-0.5", 0},
    {"sto_last_register", Key44, Use::Store, "99", 99},
    {"sto_100_refused", Key44, Use::Store, "100", -1, "ERROR: 'STO' operation", "Invalid register index 100"},
    {"sto_negative_refused", Key44, Use::Store, "-1", -1, "ERROR: 'STO' operation", "Invalid register index -1"},
    {"sto_huge_refused", Key44, Use::Store, "1e300", -1, "ERROR: 'STO' operation", "Invalid register index 1e+300"},
    {"sto_past_int64_refused", Key44, Use::Store, "9.3e18", -1, "ERROR: 'STO' operation",
     "Invalid register index 9.3e+18"},
    {"sto_infinite_refused", Key44, Use::Store, "1e999", -1, "ERROR: 'STO' operation",
     "Invalid register index \u221E"},
    {"sto_minus_infinite_refused", Key44, Use::Store, "-1e999", -1, "ERROR: 'STO' operation",
     "Invalid register index -\u221E"},
    {"sto_point_digit", Key4448, Use::Store, "5", 15},
    {"sto_point_lowest", Key4448, Use::Store, "-10", 0},
    {"sto_point_12_refused", Key4448, Use::Store, "12", -1, "ERROR: 'STO.' operation", "Invalid register index 22"},
    {"sto_point_below_refused", Key4448, Use::Store, "-11", -1, "ERROR: 'STO.' operation",
     "Invalid register index -1"},
    {"rcl_digit", Key45, Use::Recall, "3", 3},
    {"rcl_empty_is_r0", Key45, Use::Recall, "", 0},
    {"rcl_truncates", Key45, Use::Recall, "5.7", 5},
    {"rcl_100_refused", Key45, Use::Recall, "100", -1, "ERROR: 'RCL' operation", "Invalid register index 100"},
    {"rcl_point_digit", Key4548, Use::Recall, "9", 19},
    {"rcl_point_minus_three_is_r7", Key4548, Use::Recall, "-3", 7},
    {"rcl_point_12_refused", Key4548, Use::Recall, "12", -1, "ERROR: 'RCL.' operation", "Invalid register index 22"},
    {"sto_add_digit", Key4440, Use::StoreAdd, "9", 9},
    {"sto_add_program_operand_truncates", Key4440, Use::StoreAdd, "7.9", 7},
    {"sto_add_10_refused", Key4440, Use::StoreAdd, "10", -1, "ERROR: 'STO+' operation", "Invalid register index 10"},
    {"sto_times_negative_refused", Key4420, Use::StoreAdd, "-2", -1, "ERROR: 'STOx' operation",
     "Invalid register index -2"},
};

INSTANTIATE_TEST_SUITE_P(Storage, RegisterIndexTable, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- STO and RCL with storage registers ----

class StorageTest : public EngineTest {
protected:
    // Printing is on for every storage test, so the keys' tape rows reach port.rows.
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }
};

// Plain STO puts the stored value on the same row as its label, ends editing, empties parVal and
// leaves lift on; typing 7 next therefore pushes the 5 up to Stk[2].
TEST_F(StorageTest, StoreEndsTheEntryAndShowsItInItsOwnRow) {
    Type("5");
    parVal = "1";
    Key44();
    EXPECT_EQ(StoReg[1], 5);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(parVal, "");
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ STO ] 1", " 5.00"}}));
    Type("7");  // the store leaves lift on
    EXPECT_EQ(Stk[1], 7);
    EXPECT_EQ(Stk[2], 5);
}

// Unlike plain STO, the point form prints the open entry on a row of its own, then a label-only
// row naming register 1 + 10 = 11.
TEST_F(StorageTest, StorePointPrintsThePendingEntryThenTheRegisterWithTwoDigits) {
    Type("5");
    parVal = "1";
    Key4448();
    EXPECT_EQ(StoReg[11], 5);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}, {"[ STO ] 11", ""}}));
}

// The refusal ends the entry but prints nothing; the next digit starts a new number and lifts the
// 5.
TEST_F(StorageTest, RefusedStoreHasStillEndedTheEntry) {
    Type("5");
    parVal = "100";
    Key44();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(port.rows.empty());
    Type("6");
    EXPECT_EQ(Stk[1], 6);
    EXPECT_EQ(Stk[2], 5);
}

// A refused plain RCL keeps the entry open as +5, keeps parVal and LastFn, and leaves the stack as
// it was; only the entry's own row is printed.
TEST_F(StorageTest, RefusedRecallChangesNothingButPrintsThePendingEntry) {
    Stk = {9, 1, 2, 3, 4};
    Type("5");
    LastFn = "45";
    parVal = "100";
    const auto stack = Stk;
    Key45();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Stk, stack);
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(editNum, "+5");
    EXPECT_EQ(parVal, "100");
    EXPECT_EQ(LastFn, "45");
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}}));
}

// Here the point form of RCL differs from plain RCL: its refusal ends the entry, leaving 5 in X.
TEST_F(StorageTest, RefusedRecallPointEndsTheEntry) {
    Type("5");
    parVal = "12";
    Key4548();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(Stk[1], 5);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}}));
}

// The lift and pending flags going in, and the whole stack expected after recalling register 3,
// which holds 9.
struct RecallLiftCase {
    const char* name;
    bool lift;
    bool pending;
    std::array<double, 5> stack;
};

class RecallLift : public StorageTest, public ::testing::WithParamInterface<RecallLiftCase> {};

TEST_P(RecallLift, LiftsOnlyWhenLiftIsOnAndNoOperationWaits) {
    const RecallLiftCase& c = GetParam();
    Stk = {7, 1, 2, 3, 4};
    StoReg[3] = 9;
    bLift = c.lift;
    bPending = c.pending;
    parVal = "3";
    Key45();
    EXPECT_EQ(Stk, c.stack);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] 3 =", " 9.00"}}));
}

// With lift on, 9 is pushed in and the top 4 is dropped; with lift off, or with an algebraic
// operation waiting, X is overwritten instead, so the 1 is lost.
const RecallLiftCase kRecallLiftCases[] = {
    {"lift_on", true, false, {7, 9, 1, 2, 3}},
    {"lift_off", false, false, {7, 9, 2, 3, 4}},
    {"algebraic_operation_pending", true, true, {7, 9, 2, 3, 4}},
};

INSTANTIATE_TEST_SUITE_P(Storage, RecallLift, ::testing::ValuesIn(kRecallLiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Register 5 + 10 = 15; the point form's row has no " =" after the register.
TEST_F(StorageTest, RecallPointRowHasNoEqualsSign) {
    StoReg[15] = 2.5;
    parVal = "5";
    Key4548();
    EXPECT_EQ(Stk[1], 2.5);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] 15", " 2.50"}}));
}

// ---- Financial registers ----

struct FinancialCase {
    const char* name;
    void (*store)();
    void (*recall)();
    // The TvmBrain member that the key pair writes and reads, applied to Fin with ->*.
    double TvmBrain::*field;
    const char* label;
};

class FinancialStorage : public StorageTest, public ::testing::WithParamInterface<FinancialCase> {};

// The store empties LastFn and leaves lift on, so the recalled 8 lands above the stored 5.
TEST_P(FinancialStorage, StoreAndRecall) {
    const FinancialCase& c = GetParam();
    Type("5");
    LastFn = "TVM";
    c.store();
    EXPECT_EQ(Fin->*(c.field), 5);
    EXPECT_EQ(LastFn, "");  // the next TVM key stores again instead of solving
    EXPECT_TRUE(bLift);
    Fin->*(c.field) = 8;
    c.recall();
    EXPECT_EQ(Stk[1], 8);
    EXPECT_EQ(Stk[2], 5);
    const std::string label = c.label;
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ STO ] [ " + label + " ]", " 5.00"},
                                               {"[ RCL ] [ " + label + " ] =", " 8.00"}}));
}

const FinancialCase kFinancialCases[] = {
    {"n", Key4411, Key4511, &TvmBrain::N, "n"},         {"i", Key4412, Key4512, &TvmBrain::xI, "i"},
    {"pv", Key4413, Key4513, &TvmBrain::PV, "PV"},      {"pmt", Key4414, Key4514, &TvmBrain::PMT, "PMT"},
    {"fv", Key4415, Key4515, &TvmBrain::FV, "FV"},
};

INSTANTIATE_TEST_SUITE_P(Storage, FinancialStorage, ::testing::ValuesIn(kFinancialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With 2 + waiting, the store takes X = 3 as it stands and leaves the pending operation and both
// OpStack entries in place.
TEST_F(StorageTest, StoreFinancialTakesXAsItStandsInAlgebraicMode) {
    Settings_Vars::bALG = true;
    OpStack = {Global_Methods::toChars(2), "+"};
    bPending = true;
    Stk[1] = 3;
    Key4411();
    EXPECT_EQ(Fin->N, 3);
    EXPECT_TRUE(bPending);
    EXPECT_EQ(OpStack.size(), 2u);
}

// With an operation waiting, recall overwrites X (1 becomes 6) and nothing moves up.
TEST_F(StorageTest, RecallFinancialReplacesXWhileAnOperationWaits) {
    Stk = {0, 1, 2, 3, 4};
    bPending = true;
    Fin->PV = 6;
    Key4513();
    EXPECT_EQ(Stk, (std::array<double, 5>{0, 6, 2, 3, 4}));
}

// Each press flips Fin->Odd and prints a label-only row; the first press also ends the typed entry
// and prints that entry's row before its own.
TEST_F(StorageTest, StoreEexTogglesOddPeriodMode) {
    Type("5");
    Key4426();
    EXPECT_TRUE(Fin->Odd);
    EXPECT_FALSE(bEdit);
    Key4426();
    EXPECT_FALSE(Fin->Odd);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}, {"[ STO ] [ EEX ]", ""}, {"[ STO ] [ EEX ]", ""}}));
}

// ---- RCL Σ+ ----

struct SumRecallCase {
    const char* name;
    bool alg;
    bool lift;
    std::array<double, 5> stack;
};

class SumRecall : public StorageTest, public ::testing::WithParamInterface<SumRecallCase> {};

// Σx comes from StoReg[2] and Σy from StoReg[4]. Afterwards LastFn is 49 and lift is off, so
// typing 7 overwrites the 10 while 20 stays in Stk[2].
TEST_P(SumRecall, BringsSumXAndSumYAndSetsTheMarker) {
    const SumRecallCase& c = GetParam();
    Settings_Vars::bALG = c.alg;
    Stk = {9, 1, 2, 3, 4};
    StoReg[2] = 10;
    StoReg[4] = 20;
    bLift = c.lift;
    Key4549();
    EXPECT_EQ(Stk, c.stack);
    EXPECT_EQ(LastFn, "49");
    EXPECT_FALSE(bLift);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] [ \u2211 ]", " 10.00"}}));
    Type("7");  // replaces Σx
    EXPECT_EQ(Stk[1], 7);
    EXPECT_EQ(Stk[2], 20);
}

// In RPN with lift on, both values are pushed and 3 and 4 are lost. With lift off, or in algebraic
// mode whatever the flag, X is overwritten first, so only one push happens.
const SumRecallCase kSumRecallCases[] = {
    {"rpn_lift_on", false, true, {9, 10, 20, 1, 2}},
    {"rpn_lift_off", false, false, {9, 10, 20, 2, 3}},
    {"alg_lift_on", true, true, {9, 10, 20, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Storage, SumRecall, ::testing::ValuesIn(kSumRecallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixteen keys, each given operand 2 where it takes one; Stk[0] is set to 77 before every press
// and must come back unchanged, with no error.
TEST_F(StorageTest, NoStoreOrRecallTouchesLastX) {
    void (*const keys[])() = {Key44,   Key4448, Key4411, Key4412, Key4413, Key4414, Key4415, Key4426,
                              Key45,   Key4548, Key4511, Key4512, Key4513, Key4514, Key4515, Key4549};
    for (auto key : keys) {
        Stk[0] = 77;
        Stk[1] = 1;
        parVal = "2";
        key();
        EXPECT_EQ(Stk[0], 77);
        EXPECT_FALSE(Global_Variables::bError);
    }
}

}  // namespace
