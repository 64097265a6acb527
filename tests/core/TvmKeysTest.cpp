/*
 * Drives the TVM register keys through the engine. A typed number followed by a register key
 * stores it and sets LastFn to TVM; a register key pressed while that mark stands solves the
 * register instead. The tests check which of the two happens, what is left on the stack and in
 * Fin, and the tape rows with their * solve marker. They also cover the solver error titles, the
 * mode and 12x/12÷ keys, algebraic entry before storing, and a full loan keyed through KeyPress.
 */
#include <string>
#include <vector>

#include "engine/Algebraic.h"
#include "finance/TvmKeys.h"
#include "tests/core/KeyPress.h"
#include "tests/core/TestSupport.h"

namespace {

using Calculator::Stk;

class TvmKeysTest : public EngineTest {
protected:
    // A reference to the engine's own TvmBrain, so values written through f are the ones the keys
    // see.
    TvmBrain& f = *Calculator::Fin;

    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }

    // Keys a number and stores it with a register key, as a user does.
    void Store(const std::string& number, void (*key)()) {
        Type(number);
        key();
    }

    // Formats a value as the tape shows it, so expected rows follow the engine's formatting.
    static std::string D(double x) { return Global_Methods::Display(x); }
};

// With N = 1 the payment solved is -1000, the PV with its sign flipped; the result is pushed,
// lifting the stored 1000 to Stk[2].
TEST_F(TvmKeysTest, NumberThenKeyStoresAndTheNextKeySolves) {
    f.N = 1;
    Store("1000", Calculator::Key13);
    EXPECT_EQ(f.PV, 1000);
    EXPECT_EQ(X(), 1000);
    EXPECT_EQ(Calculator::LastFn, "TVM");
    Calculator::Key14();  // PMT at once: solves
    EXPECT_EQ(f.PMT, -1000);
    EXPECT_EQ(X(), -1000);
    EXPECT_EQ(Stk[2], 1000);  // the stored value was lifted
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ PV ] =", D(1000)}, {"[ PMT ]* =", D(-1000)}}));
}

// Each typed number makes the following key store, so the three presses give three store rows and
// none with *.
TEST_F(TvmKeysTest, EachNumberKeyedInClearsTheSolveMark) {
    Store("10", Calculator::Key11);
    Store("5", Calculator::Key12);
    Store("1000", Calculator::Key13);
    EXPECT_EQ(f.N, 10);
    EXPECT_EQ(f.xI, 5);
    EXPECT_EQ(f.PV, 1000);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ n ] =", D(10)}, {"[ i ] =", D(5)}, {"[ PV ] =", D(1000)}}));
}

// The start values form one consistent problem: the 12-period, 1 % loan of 1000 whose payment the
// solver tests also expect. So solving any register back gives its start value. Each pass resets
// editing and rows, stores 7, then moves the register 1 away from that value and solves it back.
TEST_F(TvmKeysTest, EveryRegisterKeyStoresAndSolvesWithItsOwnRows) {
    struct Row {
        void (*key)();
        double TvmBrain::*reg;
        const char* label;
    };
    const Row keys[] = {{Calculator::Key11, &TvmBrain::N, "[ n ]"},
                        {Calculator::Key12, &TvmBrain::xI, "[ i ]"},
                        {Calculator::Key13, &TvmBrain::PV, "[ PV ]"},
                        {Calculator::Key14, &TvmBrain::PMT, "[ PMT ]"},
                        {Calculator::Key15, &TvmBrain::FV, "[ FV ]"}};
    for (const Row& k : keys) {
        SCOPED_TRACE(k.label);
        f.N = 12;
        f.xI = 1;
        f.PV = 1000;
        f.PMT = -88.8487886783416;
        f.FV = 0;
        const double solved = f.*k.reg;
        Calculator::EndOfEditing();
        port.Clear();
        Stk[1] = 7;
        k.key();  // stores 7
        EXPECT_EQ(f.*k.reg, 7);
        f.*k.reg = solved + 1;
        k.key();  // solves back
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_NEAR(f.*k.reg, solved, 1e-6);
        EXPECT_EQ(X(), f.*k.reg);
        ASSERT_EQ(port.rows.size(), 2u);
        EXPECT_EQ(port.rows[0], (TapeRow{std::string(k.label) + " =", D(7)}));
        EXPECT_EQ(port.rows[1], (TapeRow{std::string(k.label) + "* =", D(X())}));
    }
}

// A computed n counts a started period unless it is over by at most 0.005.
struct RoundingCase {
    const char* name;
    double periods;  // what the n solver computes
    bool decPer;
    double expected;
};

// Makes gtest print the case name rather than the struct's bytes.
void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

class TvmNRounding : public TvmKeysTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(TvmNRounding, XAndRegisterAgree) {
    const RoundingCase& c = GetParam();
    Settings_Vars::bDecPer = c.decPer;
    // At 0 % the n solver gives -(PV + FV) / PMT: here exactly `periods`.
    f.xI = 0;
    f.PV = c.periods;
    f.PMT = -1;
    f.FV = 0;
    Calculator::LastFn = "TVM";
    Calculator::Key11();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(f.N, c.expected);
    EXPECT_EQ(X(), c.expected);
}

// Traced: 29.995 and 30.004 are within 0.005 of 30 and give 30; 30.006 is 0.006 past 30 and counts
// a 31st period; -2.3 gives -2; with decimal periods 30.004 is kept as is.
const RoundingCase kRounding[] = {
    {"just_under_30", 29.995, false, 30},
    {"just_over_30", 30.004, false, 30},
    {"past_the_allowance", 30.006, false, 31},
    {"negative", -2.3, false, -2},
    {"whole", 12, false, 12},
    {"decimal_periods_keep_fraction", 30.004, true, 30.004},
};

INSTANTIATE_TEST_SUITE_P(Table, TvmNRounding, ::testing::ValuesIn(kRounding),
                         [](const auto& info) { return std::string(info.param.name); });

// The -250 guess is moved to -99 before the search fails, and that value stays in xI; the stack,
// tape, display line and TVM mark are untouched. Since LastFn is still TVM, the next press solves
// again. With FV 0, ten payments of 100 repay 1000 at exactly 0 %, and the old X of 1 is lifted to
// Stk[2].
TEST_F(TvmKeysTest, FailedSolveChangesNothingAndSolvesAgainOnTheNextPress) {
    f.N = 10;
    f.xI = -250;
    f.PV = 1000;
    f.PMT = -100;
    f.FV = 1000;
    Stk = {9, 1, 2, 3, 4};
    Calculator::LastFn = "TVM";
    Calculator::dspLine = "unchanged";
    Calculator::Key12();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'I%YR' calculation");
    EXPECT_EQ(Stk, (std::array<double, 5>{9, 1, 2, 3, 4}));
    EXPECT_EQ(f.xI, -99);  // the search's start stays written
    EXPECT_TRUE(port.rows.empty());
    EXPECT_EQ(Calculator::LastFn, "TVM");
    EXPECT_EQ(Calculator::dspLine, "unchanged");

    Global_Variables::bError = false;
    f.FV = 0;
    Calculator::Key12();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(f.xI, 0);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Stk[2], 1);
}

// Both solves fail, n with i and PMT at 0 and i with N at 0; errTitle names the solver's
// calculation rather than the key.
TEST_F(TvmKeysTest, SolverTitleReplacesTheKeyTitle) {
    f.xI = 0;
    f.PMT = 0;
    Calculator::LastFn = "TVM";
    Calculator::Key11();
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'N' calculation");
    Global_Variables::bError = false;
    f.N = 0;
    Calculator::Key12();
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'I%YR' calculation");
}

// Key437 sets BEGIN and ends the typed 100 but keeps the TVM mark. Key13 therefore solves PV for
// 12 payments of 100 at 1 % paid in advance, and pushes it above the 100.
TEST_F(TvmKeysTest, ModeKeyEndsTheEntryAndLeavesTheSolveMark) {
    f.N = 12;
    f.xI = 1;
    f.PMT = -100;
    Type("100");
    Calculator::Key437();
    EXPECT_TRUE(f.Begin);
    EXPECT_EQ(Calculator::LastFn, "TVM");
    Calculator::Key13();  // solves rather than storing 100
    EXPECT_NEAR(f.PV, 1136.7628248219491, 1e-9);
    EXPECT_EQ(Stk[2], 100);
    EXPECT_EQ(X(), f.PV);
    Calculator::Key438();
    EXPECT_FALSE(f.Begin);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", D(100)},
                                               {"[ BEG ] Mode", ""},
                                               {"[ PV ]* =", D(f.PV)},
                                               {"[ END ] Mode", ""}}));
}

// Key4311 multiplies X by 12 and Key4312 divides it by 12, each writing n or i and replacing X in
// place: 30 gives 360 with 2 still in Stk[2], and 6 gives 0.5.
TEST_F(TvmKeysTest, ScalingKeysReplaceXWithoutLifting) {
    Stk = {0, 30, 2, 3, 4};
    Calculator::Key4311();
    EXPECT_EQ(X(), 360);
    EXPECT_EQ(f.N, 360);
    EXPECT_EQ(Stk[2], 2);
    EXPECT_EQ(Calculator::LastFn, "TVM");
    Type("6");
    Calculator::Key4312();
    EXPECT_EQ(X(), 0.5);
    EXPECT_EQ(f.xI, 0.5);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[12x] -> [ n ] =", D(360)},
                                               {"", D(6)},
                                               {"[12\u00F7] -> [ i ] =", D(0.5)}}));
}

// 12 × 1e308 is past the largest double, so N and X both keep their values.
TEST_F(TvmKeysTest, ScalingPastTheLargestNumberFailsAndStoresNothing) {
    Stk[1] = 1e308;
    Calculator::Key4311();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: '12x' calculation");
    EXPECT_EQ(Global_Variables::errMsg, "Result out of range");
    EXPECT_EQ(f.N, 0);
    EXPECT_EQ(X(), 1e308);
}

// After Key4226, 2 + 3 is keyed with the sum still pending; Key13 completes it and stores 5 as PV.
TEST_F(TvmKeysTest, AlgebraicEntryCompletesBeforeStoring) {
    Calculator::Key4226();
    port.Clear();
    Type("2");
    Calculator::Algebraic("+");
    Type("3");
    Calculator::Key13();
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(f.PV, 5);
    EXPECT_EQ(X(), 5);
}

// A failing pending division stops the store: PV keeps 0 and nothing is printed, and LastFn was
// cleared so Key13 would have stored. The scaling key also completes a pending operation first, so
// 2 ÷ 5 = 0.4 gives N = 4.8. When that division fails, it still scales X as it stands and sets the
// TVM mark.
TEST_F(TvmKeysTest, AlgebraicFailureStopsTheStoreButNotTheScaling) {
    Calculator::Key4226();
    Type("2");
    Calculator::Algebraic("\u00F7");
    Type("0");
    Calculator::LastFn.clear();
    port.Clear();
    Calculator::Key13();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "Division by 0.0");
    EXPECT_EQ(f.PV, 0);
    EXPECT_TRUE(port.rows.empty());

    Global_Variables::bError = false;
    Calculator::Key4226();
    Type("2");
    Calculator::Algebraic("\u00F7");
    Type("5");
    Calculator::Key4311();  // the pending division succeeds: 12 x 0.4
    EXPECT_DOUBLE_EQ(f.N, 4.8);

    Type("2");
    Calculator::Algebraic("\u00F7");
    Type("0");
    Calculator::Key4311();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "Division by 0.0");
    EXPECT_EQ(f.N, 12 * X());
    EXPECT_EQ(Calculator::LastFn, "TVM");
}

// 30 g n gives 360 periods and 6 g i gives 0.5 % per period, so PMT solves a 100000 loan. After g
// 7 the payment shrinks by the factor 1.005. Then g 8 and 12 f n advance N from 360 to 372, leave
// the 12 in Stk[3] and 98808.75 in PV.
TEST_F(TvmKeysTest, AMonthlyLoanKeyedThroughTheKeyboard) {
    KeyPress::press("30 g n 6 g i 100000 PV 0 FV PMT");
    EXPECT_EQ(f.N, 360);
    EXPECT_EQ(f.xI, 0.5);
    EXPECT_NEAR(X(), -599.5505251527, 1e-9);
    KeyPress::press("g 7 PMT");  // BEGIN, and the payment again
    EXPECT_TRUE(f.Begin);
    EXPECT_NEAR(X(), -599.5505251527 / 1.005, 1e-9);
    KeyPress::press("g 8 12 f n");  // END, then a year of the BEGIN payment
    EXPECT_FALSE(f.Begin);
    EXPECT_EQ(f.N, 372);
    EXPECT_NEAR(X(), -5967.59, 1e-9);  // the first year's interest
    EXPECT_EQ(Stk[3], 12);
    EXPECT_NEAR(f.PV, 98808.75, 1e-9);
}

}  // namespace
