/*
 * Tests the STO arithmetic keys. Each one combines a storage or financial register with X and
 * stores the result back in that register. The register is the left operand. The stack, the lift
 * flag and LastFn stay as they were, and the tape row shows X. Tables cover each operator with its
 * digit and financial keys, worked values and refusals. A refusal writes nothing and no row, but
 * still ends the entry and leaves lift set. In algebraic mode, the financial members complete
 * pending operations first. The storage members leave pending operations alone.
 */
#include "keys/RegisterArith.h"

#include <cmath>

#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

class RegisterArithTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }
};

// ---- Every member of the family: register op X, on the right register ----

struct Member {
    const char* name;
    const char* op;  // tape and title symbol
    void (*reg)();
    void (*fin[5])();  // n, i, PV, PMT, FV
    // With the register holding 12 and X = 4: 12 ÷ 4 = 3, 12 × 4 = 48, 12^4 = 20736, 12 − 4 = 8
    // and 12 + 4 = 16.
    double result;     // of 12 op 4
};

const Member kMembers[] = {
    {"divide", "\u00F7", Key4410, {Key441011, Key441012, Key441013, Key441014, Key441015}, 3},
    {"multiply", "x", Key4420, {Key442011, Key442012, Key442013, Key442014, Key442015}, 48},
    {"power", "^", Key4421, {Key442111, Key442112, Key442113, Key442114, Key442115}, 20736},
    {"subtract", "-", Key4430, {Key443011, Key443012, Key443013, Key443014, Key443015}, 8},
    {"add", "+", Key4440, {Key444011, Key444012, Key444013, Key444014, Key444015}, 16},
};

double TvmBrain::*const kFields[] = {&TvmBrain::N, &TvmBrain::xI, &TvmBrain::PV, &TvmBrain::PMT, &TvmBrain::FV};
const char* const kFieldNames[] = {"n", "i", "PV", "PMT", "FV"};

class EveryMember : public RegisterArithTest, public ::testing::WithParamInterface<Member> {};

TEST_P(EveryMember, RegisterIsTheLeftOperandAndTheStackStays) {
    const Member& m = GetParam();
    const std::array<double, 5> stack = {7, 4, 2, 3, 1};
    // Only the ÷ row writes its register number with two digits.
    const std::string number = std::string(m.op) == "\u00F7" ? "06" : "6";
    Stk = stack;
    // Every register starts at 12, so the loop can show that R6 alone changed.
    StoReg.fill(12);
    parVal = "6";
    m.reg();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    for (size_t i = 0; i < kRegisters; ++i) EXPECT_EQ(StoReg[i], i == 6 ? m.result : 12) << "register " << i;
    EXPECT_EQ(Stk, stack);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(LastFn, "");
    // The row shows X, 4.00, and has no "=", unlike the RCL rows.
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{std::string("[ STO ][ ") + m.op + " ] " + number, " 4.00"}}));

    for (size_t f = 0; f < 5; ++f) {
        port.Clear();
        // Only the financial registers are reset here. Each pass checks that field f alone took
        // the result.
        for (auto field : kFields) Fin->*field = 12;
        m.fin[f]();
        ASSERT_FALSE(Global_Variables::bError) << kFieldNames[f] << ": " << Global_Variables::errMsg;
        for (size_t g = 0; g < 5; ++g) EXPECT_EQ(Fin->*kFields[g], g == f ? m.result : 12) << kFieldNames[g];
        EXPECT_EQ(Stk, stack);
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{
                                 {std::string("[ STO ][ ") + m.op + " ] [ " + kFieldNames[f] + " ]", " 4.00"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(RegisterArith, EveryMember, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Worked values ----

struct ValueCase {
    const char* name;
    void (*key)();
    const char* operand;
    size_t reg;
    double start;
    double x;
    double result;
};

class ArithValues : public RegisterArithTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ArithValues, NewRegisterValue) {
    const ValueCase& c = GetParam();
    StoReg[c.reg] = c.start;
    Stk[1] = c.x;
    parVal = c.operand;
    c.key();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(StoReg[c.reg], c.result);
}

// The cases work out as follows. R2 = 2 with X = 3 gives 2^3 = 8, not 3^2. R2 = 10 − 3 = 7. (−8)^3
// = −512 is allowed because the exponent is whole. The operand "7.9" selects R7, so 1 + 2 = 3.
const ValueCase kValueCases[] = {
    {"power_register_is_the_base", Key4421, "2", 2, 2, 3, 8},
    {"subtract_x_from_register", Key4430, "2", 2, 10, 3, 7},
    {"negative_base_whole_exponent", Key4421, "4", 4, -8, 3, -512},
    {"program_operand_truncates", Key4440, "7.9", 7, 1, 2, 3},
};

INSTANTIATE_TEST_SUITE_P(RegisterArith, ArithValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterArithTest, ProductThatIsZeroCarriesNoSign) {
    StoReg[1] = 0;
    Stk[1] = -5;
    parVal = "1";
    Key4420();
    // In IEEE arithmetic 0 × −5 is −0.0, but the register must hold a zero with no sign bit.
    EXPECT_FALSE(std::signbit(StoReg[1]));
}

// ---- ArithRefusals: nothing written, no row, the entry ended ----

struct RefusalCase {
    const char* name;
    void (*key)();
    const char* operand;
    double start;  // of R0..R9 and every financial register
    double x;
    const char* title;
    const char* message;
};

class ArithRefusals : public RegisterArithTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArithRefusals, RefuseWithTheirTitleAndWriteNothing) {
    const RefusalCase& c = GetParam();
    StoReg.fill(c.start);
    for (auto field : kFields) Fin->*field = c.start;
    // LAST X 0, X = c.x, and Y, Z and T hold 2, 3 and 4.
    Stk = {0, c.x, 2, 3, 4};
    const auto stack = Stk;
    bEdit = true;  // as if X were still being keyed in
    parVal = c.operand;
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
    // The start value fills every register, so any write at all would show up here.
    for (double v : StoReg) EXPECT_EQ(v, c.start);
    for (auto field : kFields) EXPECT_EQ(Fin->*field, c.start);
    EXPECT_EQ(Stk, stack);
    EXPECT_TRUE(port.rows.empty());
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
}

constexpr double kHuge = 1e300;

// Register ÷ by zero reports the stack-X message, while the financial ÷ reports "Division by 0.0".
// Register "10" is rejected by number. Overflows shown include 1e300 × 1e300, 1e300 ÷ 1e-300 and
// 10^400.
const RefusalCase kRefusalCases[] = {
    {"divide_register_by_zero", Key4410, "3", 5, 0, "ERROR: 'STO\u00F7' operation", "'STO\u00F7' with stack-X = 0.0"},
    // The zero test comes before the register test.
    {"divide_by_zero_beats_bad_register", Key4410, "12", 5, 0, "ERROR: 'STO\u00F7' operation",
     "'STO\u00F7' with stack-X = 0.0"},
    {"divide_n_by_zero", Key441011, "", 5, 0, "ERROR: 'STO\u00F7n' operation", "Division by 0.0"},
    {"power_zero_to_zero", Key4421, "4", 0, 0, "ERROR: 'STO^' operation", "0.0 Raised to 0.0"},
    {"power_negative_base_fraction", Key4421, "4", -8, 0.5, "ERROR: 'STO^' operation",
     "Negative Number Raised to a Non-integer Exponent"},
    {"power_pmt_zero_to_negative", Key442114, "", 0, -1, "ERROR: 'STO^PMT' operation",
     "0.0 Raised to a Negative Exponent"},
    {"bad_register", Key4430, "10", 5, 1, "ERROR: 'STO-' operation", "Invalid register index 10"},
    // Overflow fails instead of storing an infinity.
    {"multiply_register_overflows", Key4420, "1", kHuge, kHuge, "ERROR: 'STOx' operation", "Result out of range"},
    {"divide_register_overflows", Key4410, "2", kHuge, 1e-300, "ERROR: 'STO\u00F7' operation",
     "Result out of range"},
    {"power_register_overflows", Key4421, "3", 10, 400, "ERROR: 'STO^' operation", "Result out of range"},
    {"add_register_overflows", Key4440, "0", 1.7e308, 1.7e308, "ERROR: 'STO+' operation", "Result out of range"},
    {"multiply_n_overflows", Key442011, "", kHuge, kHuge, "ERROR: 'STOxn' operation", "Result out of range"},
    {"subtract_pv_overflows", Key443013, "", -1.7e308, 1.7e308, "ERROR: 'STO-PV' operation", "Result out of range"},
    {"add_fv_overflows", Key444015, "", 1.7e308, 1.7e308, "ERROR: 'STO+FV' operation", "Result out of range"},
    {"divide_i_overflows", Key441012, "", kHuge, 1e-300, "ERROR: 'STO\u00F7i' operation", "Result out of range"},
    {"power_fv_overflows", Key442115, "", 10, 400, "ERROR: 'STO^FV' operation", "Result out of range"},
};

INSTANTIATE_TEST_SUITE_P(RegisterArith, ArithRefusals, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Entry, algebraic mode ----

TEST_F(RegisterArithTest, NumberKeyedBeforeStoShowsOnlyInTheOperationRow) {
    StoReg[1] = 1;
    Type("12");
    parVal = "1";
    // R1 becomes 1 + 12 = 13, and the typed 12 appears only in the STO row.
    Key4440();
    EXPECT_EQ(StoReg[1], 13);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ STO ][ + ] 1", " 12.00"}}));
    // 12 rising into Y shows that STO left lift set.
    Type("3");  // a new number lifts
    EXPECT_EQ(Stk[2], 12);
}

class AlgebraicRegisterArith : public RegisterArithTest {
protected:
    // The state after keying "a op b" in algebraic mode.
    void Pending(double a, const char* op, double b) {
        Settings_Vars::bALG = true;
        // The pending left operand is stored as text with its operator, and b becomes X.
        OpStack = {Global_Methods::toChars(a), op};
        bPending = true;
        Stk[1] = b;
    }
};

TEST_F(AlgebraicRegisterArith, FinancialMemberCompletesPendingOperationsFirst) {
    Fin->N = 10;
    Pending(2, "+", 3);
    Key444011();
    // 2 + 3 is completed to 5 first, then n = 10 + 5 = 15, and X shows 5.
    EXPECT_EQ(Fin->N, 15);
    EXPECT_EQ(Stk[1], 5);
    EXPECT_FALSE(bPending);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ STO ][ + ] [ n ]", " 5.00"}}));
}

TEST_F(AlgebraicRegisterArith, StorageMemberLeavesPendingOperationsPending) {
    StoReg[1] = 10;
    Pending(2, "+", 3);
    parVal = "1";
    Key4440();
    // R1 = 10 + 3 uses X as it is, while 2 + stays on OpStack.
    EXPECT_EQ(StoReg[1], 13);
    EXPECT_EQ(Stk[1], 3);
    EXPECT_TRUE(bPending);
    EXPECT_EQ(OpStack, (std::vector<std::string>{Global_Methods::toChars(2), "+"}));
}

struct FailedCompletionCase {
    const char* name;
    void (*key)();
    const char* title;  // the member's own for ÷ and y^x, the completion's otherwise
};

class FailedCompletion : public AlgebraicRegisterArith, public ::testing::WithParamInterface<FailedCompletionCase> {};

TEST_P(FailedCompletion, RegisterKeepsItsValue) {
    const FailedCompletionCase& c = GetParam();
    for (auto field : kFields) Fin->*field = 10;
    // Completing 5 ÷ 0 fails, so no financial register takes a value. The ÷ and ^ members report
    // under their own title, and the others under the completion's title.
    Pending(5, "\u00F7", 0);
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, "Division by 0.0");
    for (auto field : kFields) EXPECT_EQ(Fin->*field, 10);
    EXPECT_TRUE(port.rows.empty());
}

const FailedCompletionCase kFailedCompletionCases[] = {
    {"divide_n", Key441011, "ERROR: 'STO\u00F7n' operation"},
    {"power_pv", Key442113, "ERROR: 'STO^PV' operation"},
    {"multiply_i", Key442012, "ERROR: Division Operation"},
    {"subtract_pmt", Key443014, "ERROR: Division Operation"},
    {"add_fv", Key444015, "ERROR: Division Operation"},
};

INSTANTIATE_TEST_SUITE_P(RegisterArith, FailedCompletion, ::testing::ValuesIn(kFailedCompletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterArithTest, TitleOfDivideAndPowerStandsAfterSuccess) {
    Global_Variables::errTitle = "ERROR: earlier";
    Stk[1] = 2;
    Key444011();
    EXPECT_FALSE(Global_Variables::bError);
    // + n adds X (2) to n and leaves the planted title as it was.
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: earlier");  // + n writes no title
    Fin->N = 4;
    Key441011();
    EXPECT_FALSE(Global_Variables::bError);
    // ÷ n computes 4 ÷ 2 and writes its title even though nothing failed.
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'STO\u00F7n' operation");
}

}  // namespace
