/*
 * Tests the RCL arithmetic keys. Each one combines X with a storage register or a financial
 * register, writes the result into X, and leaves the register, LAST X and the rest of the stack
 * unchanged. X is the left operand. Parameterised tables list each operator with its digit and
 * financial keys, and the refusal cases. A refusal leaves X at its old value, ends any entry and
 * writes no tape row. Printing is turned on so every tape row the keys write lands in port.rows,
 * which the tests compare exactly. The keyboard tests run the same keys through press strings and
 * carry state from one string to the next.
 */
#include "keys/RecallArith.h"

#include <array>
#include <string>
#include <vector>

#include "tests/core/KeyPress.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

class RecallArithTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }
};

// ---- Every member: X op register, the register and the rest of the stack stay ----

struct Member {
    const char* name;
    const char* op;  // as the tape writes it
    void (*reg)();
    // The key functions follow the order of kFields and kFieldNames, so index f names the same
    // register in all three.
    void (*fin[5])();  // n, i, PV, PMT, FV
    double result;     // of 12 op 4
};

// With X = 12 and the register holding 4: 12 ÷ 4 = 3, 12 × 4 = 48, 12^4 = 20736, 12 − 4 = 8 and 12
// + 4 = 16.
const Member kMembers[] = {
    {"divide", "\u00F7", Key4510, {Key451011, Key451012, Key451013, Key451014, Key451015}, 3},
    {"multiply", "x", Key4520, {Key452011, Key452012, Key452013, Key452014, Key452015}, 48},
    {"power", "^", Key4521, {Key452111, Key452112, Key452113, Key452114, Key452115}, 20736},
    {"subtract", "-", Key4530, {Key453011, Key453012, Key453013, Key453014, Key453015}, 8},
    {"add", "+", Key4540, {Key454011, Key454012, Key454013, Key454014, Key454015}, 16},
};

// Pointers to TvmBrain members let one loop set or read each financial register through
// Fin->*field.
double TvmBrain::*const kFields[] = {&TvmBrain::N, &TvmBrain::xI, &TvmBrain::PV, &TvmBrain::PMT, &TvmBrain::FV};
const char* const kFieldNames[] = {"n", "i", "PV", "PMT", "FV"};

class EveryRecallMember : public RecallArithTest, public ::testing::WithParamInterface<Member> {};

TEST_P(EveryRecallMember, XIsTheLeftOperandAndNothingElseMoves) {
    const Member& m = GetParam();
    const std::array<double, 5> stack = {7, 12, 2, 3, 1};
    // Every other register holds 9, so reading the wrong register would give 12 op 9 and fail the
    // check.
    for (size_t r = 0; r < 10; ++r) {
        port.Clear();
        Stk = stack;
        StoReg.fill(9);
        StoReg[r] = 4;
        // parVal carries the register number as text, the way the key receives its operand.
        parVal = std::to_string(r);
        m.reg();
        ASSERT_FALSE(Global_Variables::bError) << "R" << r << ": " << Global_Variables::errMsg;
        EXPECT_EQ(X(), m.result) << "R" << r;
        EXPECT_EQ(Stk[0], 7);
        EXPECT_EQ(Stk[2], 2);
        EXPECT_EQ(Stk[3], 3);
        EXPECT_EQ(Stk[4], 1);
        EXPECT_EQ(StoReg[r], 4);
        // A digit member writes "[ RCL ][ op ] r =" and the result in the display format.
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{std::string("[ RCL ][ ") + m.op + " ] " + std::to_string(r) + " =",
                                                    Global_Methods::Display(m.result)}}));
    }
    for (size_t f = 0; f < 5; ++f) {
        port.Clear();
        Stk = stack;
        for (auto field : kFields) Fin->*field = 9;
        Fin->*kFields[f] = 4;
        m.fin[f]();
        ASSERT_FALSE(Global_Variables::bError) << kFieldNames[f] << ": " << Global_Variables::errMsg;
        EXPECT_EQ(X(), m.result) << kFieldNames[f];
        EXPECT_EQ(Fin->*kFields[f], 4);
        EXPECT_EQ(Stk[2], 2);
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{std::string("[ RCL ][ ") + m.op + " ] [ " + kFieldNames[f] + " ] =",
                                                    Global_Methods::Display(m.result)}}));
    }
}

INSTANTIATE_TEST_SUITE_P(RecallArith, EveryRecallMember, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Worked values ----

TEST_F(RecallArithTest, WorkedValues) {
    // 10 − PV (4) = 6, then 12 ÷ n (4) = 3, then 2 ^ R2 (10) = 1024.
    Stk[1] = 10;
    Fin->PV = 4;
    Key453013();
    EXPECT_EQ(X(), 6);

    Stk[1] = 12;
    Fin->N = 4;
    Key451011();
    EXPECT_EQ(X(), 3);

    Stk[1] = 2;
    StoReg[2] = 10;
    parVal = "2";
    Key4521();
    EXPECT_EQ(X(), 1024);
}

TEST_F(RecallArithTest, EndsTheEntryWithoutAPendingRow) {
    StoReg[3] = 2;
    Stk = {6, 0, 1, 2, 3};
    // Typing 5 puts it in X and leaves the entry open, so expected is the stack after that entry
    // with X replaced by 5 + R3 = 7.
    Type("5");
    auto expected = Stk;
    expected[1] = 7;
    parVal = "3";
    Key4540();
    EXPECT_EQ(Stk, expected);  // LAST X, Y, Z and T as the entry left them
    EXPECT_EQ(StoReg[3], 2);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(LastFn, "");
    // Only the operation row appears, with no separate row for the typed 5.
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ][ + ] 3 =", " 7.00"}}));
}

TEST_F(RecallArithTest, TitleStaysAfterASuccess) {
    StoReg[3] = 2;
    Stk[1] = 8;
    parVal = "3";
    Key4510();
    EXPECT_FALSE(Global_Variables::bError);
    // The key's title is written even when no error follows.
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'RCL\u00F7' operation");
}

// ---- Refusals: X keeps its value, the entry still ends, no row ----

struct Refusal {
    const char* name;
    void (*key)();
    const char* operand;
    double x;
    double reg;  // R4 for the digit members, the named register otherwise
    const char* title;
    const char* message;
};

const Refusal kRefusals[] = {
    {"divide_by_zero_register", Key4510, "4", 8, 0, "ERROR: 'RCL\u00F7' operation", "Division by 0.0"},
    {"divide_by_zero_fv", Key451015, "", 8, 0, "ERROR: 'RCL\u00F7FV' operation", "Division by 0.0"},
    {"negative_to_fraction_i", Key452112, "", -8, 0.5, "ERROR: 'RCL^i' operation",
     "Negative Number Raised to a Non-integer Exponent"},
    {"zero_to_negative_register", Key4521, "4", 0, -1, "ERROR: 'RCL^' operation", "0.0 Raised to a Negative Exponent"},
    {"zero_to_zero_pmt", Key452114, "", 0, 0, "ERROR: 'RCL^PMT' operation", "0.0 Raised to 0.0"},
    {"register_12", Key4520, "12", 8, 1, "ERROR: 'RCLx' operation", "Invalid register index 12"},
    {"register_minus_1", Key4530, "-1", 8, 1, "ERROR: 'RCL-' operation", "Invalid register index -1"},
    {"register_huge", Key4540, "1e300", 8, 1, "ERROR: 'RCL+' operation", "Invalid register index 1e+300"},
    // Results beyond a double fail rather than reach X.
    {"power_overflows", Key4521, "4", 10, 400, "ERROR: 'RCL^' operation", "Result out of range"},
    {"multiply_n_overflows", Key452011, "", 1e300, 1e300, "ERROR: 'RCLxn' operation", "Result out of range"},
    {"subtract_pv_overflows", Key453013, "", -1.7e308, 1.7e308, "ERROR: 'RCL-PV' operation", "Result out of range"},
    {"add_register_overflows", Key4540, "4", 1.7e308, 1.7e308, "ERROR: 'RCL+' operation", "Result out of range"},
    {"divide_i_overflows", Key451012, "", 1e300, 1e-300, "ERROR: 'RCL\u00F7i' operation", "Result out of range"},
};

class RecallArithRefusal : public RecallArithTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RecallArithRefusal, LeavesXAlone) {
    const Refusal& c = GetParam();
    StoReg[4] = c.reg;
    // The same value goes into R4 and into every financial register, so each case works for both
    // kinds of key.
    for (auto field : kFields) Fin->*field = c.reg;
    Stk[1] = c.x;
    // The entry is marked as still open, to show that a refusal ends it as well.
    bEdit = true;
    parVal = c.operand;
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(StoReg[4], c.reg);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(port.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(RecallArith, RecallArithRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Through the keyboard ----

using RecallArithKeyboard = KeyTest;

// State carries from one press string to the next. R1 = 4 from the first string is used again in
// the 2^4 = 16 and 5 + 4 = 9 steps.
TEST_F(RecallArithKeyboard, RegisterAndFinancialOperands) {
    press("4 STO 1 12 RCL x 1");
    EXPECT_EQ(X(), 48);
    press("4 n 12 RCL ÷ n");
    EXPECT_EQ(X(), 3);
    press("2 PV 10 RCL - PV");
    EXPECT_EQ(X(), 8);
    press("2 RCL y^x 1");
    EXPECT_EQ(X(), 16);
    press("5 RCL + 1");
    EXPECT_EQ(X(), 9);
}

TEST_F(RecallArithKeyboard, PendingAlgebraStaysPending) {
    Settings_Vars::bALG = true;
    // In algebraic mode, RCL x 1 turns X from 3 into 3 × 4 = 12 while "2 +" stays pending. Then
    // "=" completes it as 2 + 12 = 14.
    press("4 STO 1 2 + 3 RCL x 1");
    EXPECT_EQ(X(), 12);
    EXPECT_TRUE(bPending);
    press("=");
    EXPECT_EQ(X(), 14);
}

}  // namespace
