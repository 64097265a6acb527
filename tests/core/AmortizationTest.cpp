/*
 * Tests the f AMORT key (Key4211), the f INT key (Key4212) and the amortization schedule of the
 * TvmBrain reached through Calculator::Fin. SetUp gives every test the same loan: 1000 at 1
 * percent a period, payments of -88.85, N and FV zero, with printing on so tape rows are recorded
 * in port. Parameterised tables drive the successful press sequences and the refusals. Refusal
 * tests check that only the error report and the entry state change, and the schedule tests
 * compare the AmrtTable rows of period, interest, principal and balance.
 */
#include <string>
#include <vector>

#include "engine/Algebraic.h"
#include "finance/TvmKeys.h"
#include "tests/core/TestSupport.h"

namespace {

using Calculator::Stk;

class AmortizationTest : public EngineTest {
protected:
    // Refers to the calculator's TVM registers; the tests set them directly instead of keying them
    // in.
    TvmBrain& f = *Calculator::Fin;

    // The base setup runs first, then printing is switched on so each test's tape rows land in
    // port.rows, then the standard loan is set.
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
        Loan();
    }

    // N is reset to 0 so counts start at the first period; with xI 1, PV 1000 and PMT -88.85, the
    // first interest is 1000 x 1% = 10 and the principal is 88.85 - 10 = 78.85.
    void Loan(double pv = 1000, double pmt = -88.85) {
        f.N = 0;
        f.xI = 1;
        f.PV = pv;
        f.PMT = pmt;
        f.FV = 0;
    }

    // The count goes straight into X (Stk[1]) and the key handler runs without typing, so no entry
    // is pending.
    void Amortize(double count) {
        Stk[1] = count;
        Calculator::Key4211();
    }

    // Expected tape text is formatted by the engine's own display, so it follows the current
    // decimals.
    static std::string D(double x) { return Global_Methods::Display(x); }
};

// One or more f AMORT presses on the same loan; after each the stack and the
// registers move on.
struct Step {
    // The count is X before the press; interest and principal are the expected X and Y after it,
    // pv and n the expected registers.
    double count;
    double interest, principal, pv, n;
};

struct AmortCase {
    const char* name;
    bool begin;
    // Becomes nDecs, the decimals that the payment, interest and principal are rounded to.
    int64_t decs;
    std::vector<Step> steps;
};

void PrintTo(const AmortCase& c, std::ostream* os) { *os << c.name; }

class AmortSequences : public AmortizationTest, public ::testing::WithParamInterface<AmortCase> {};

// Each step checks interest in X, principal in Y (Stk[2]), the count in Z (Stk[3]), the new
// balance in PV, and N as the running total of counts.
TEST_P(AmortSequences, InterestPrincipalAndBalance) {
    const AmortCase& c = GetParam();
    f.Begin = c.begin;
    Settings_Vars::nDecs = c.decs;
    for (const Step& s : c.steps) {
        SCOPED_TRACE("count " + std::to_string(s.count));
        Amortize(s.count);
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_NEAR(X(), s.interest, 1e-9);
        EXPECT_NEAR(Stk[2], s.principal, 1e-9);
        EXPECT_EQ(Stk[3], s.count);
        EXPECT_NEAR(f.PV, s.pv, 1e-9);
        EXPECT_EQ(f.N, s.n);
    }
}

// Second single payment: interest on 921.15 is 9.2115, rounded to 9.21; principal 88.85 - 9.21 =
// 79.64; balance 841.51. BEGIN pair: 911.15 earns 9.11, so principal 88.85 + 79.74 = 168.59.
const AmortCase kSequences[] = {
    {"one_payment_at_a_time", false, 2, {{1, -10.00, -78.85, 921.15, 1}, {1, -9.21, -79.64, 841.51, 2}}},
    {"two_payments_at_once", false, 2, {{2, -19.21, -158.49, 841.51, 2}}},
    // BEGIN: the first payment of every press earns no interest, whatever n is.
    {"begin_first_payment_without_interest", true, 2, {{1, 0, -88.85, 911.15, 1}, {1, 0, -88.85, 822.30, 2}}},
    {"begin_two_payments", true, 2, {{2, -9.11, -168.59, 831.41, 2}}},
    {"no_payment_rounds_the_balance", false, 2, {{0, 0, 0, 1000, 0}}},
    // Whole units: the payment is 89 and the interest 10, then 9 (9.21).
    {"zero_decimals", false, 0, {{2, -19, -159, 841, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Table, AmortSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmortizationTest, StackAndTapeAfterAmortizing) {
    Stk = {7, 0, 2, 3, 4};
    Type("1");
    port.Clear();
    Calculator::Key4211();
    EXPECT_EQ(Stk, (std::array<double, 5>{7, -10, -78.85, 1, 0}));
    EXPECT_EQ(Calculator::LastFn, "");
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", D(1)},
                                               {"[ AMORT ]", ""},
                                               {"N =", D(1)},
                                               {"PV =", D(921.15)},
                                               {"Principal =", D(-78.85)},
                                               {"Interest =", D(-10)}}));
}

// The payment is rounded to -88.85 before use, so the principal is exactly 78.85 and not 78.8488.
TEST_F(AmortizationTest, PaymentRoundedBeforeUse) {
    Loan(1000, -88.8487886783416);
    Amortize(1);
    EXPECT_NEAR(Stk[2], -78.85, 1e-9);
}

struct AmortFailure {
    const char* name;
    double count;
    double pv, pmt;
    int64_t group;
    const char* title;
    const char* message;
};

void PrintTo(const AmortFailure& c, std::ostream* os) { *os << c.name; }

class AmortFailures : public AmortizationTest, public ::testing::WithParamInterface<AmortFailure> {};

// Every refusal leaves the stack as it was with the count in X, N at 0 and PV unchanged, yet
// clears LastFn and leaves stack lift on.
TEST_P(AmortFailures, EndTheEntryButChangeNothingElse) {
    const AmortFailure& c = GetParam();
    Loan(c.pv, c.pmt);
    f.Group = c.group;
    Stk = {7, 0, 2, 3, 4};
    Calculator::LastFn = "TVM";
    Amortize(c.count);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
    EXPECT_EQ(Stk, (std::array<double, 5>{7, c.count, 2, 3, 4}));
    EXPECT_EQ(f.N, 0);
    EXPECT_EQ(f.PV, c.pv);
    EXPECT_EQ(Calculator::LastFn, "");  // the entry was ended
    EXPECT_TRUE(Calculator::bLift);
}

constexpr const char* kArgTitle = "ERROR: 'AMORT' invalid argument";
constexpr const char* kDataTitle = "ERROR: Amortization calculation";
constexpr const char* kTooMany = "Amortization Period > 100000 (too long to compute)";

// The non-integer check wins over both range checks (-1.5, 100000.5), and a zero PMT is reported
// before a zero PV when both are zero.
const AmortFailure kAmortFailures[] = {
    {"negative_count", -1, 1000, -88.85, 1, kArgTitle, "Amortization Period < 0"},
    {"fractional_count", 2.5, 1000, -88.85, 1, kArgTitle, "Non integer amortization period"},
    {"negative_fractional_count", -1.5, 1000, -88.85, 1, kArgTitle, "Non integer amortization period"},
    {"too_many_payments", 100001, 1000, -88.85, 1, kArgTitle, kTooMany},
    {"far_too_many_payments", 1e300, 1000, -88.85, 1, kArgTitle, kTooMany},
    {"too_many_and_fractional", 100000.5, 1000, -88.85, 1, kArgTitle, "Non integer amortization period"},
    {"same_sign", 1, 1000, 100, 1, kDataTitle, "'PV' and 'PMT' equal sign"},
    {"no_loan", 1, 0, -88.85, 1, kDataTitle, "'PV' is equal 0"},
    {"no_payment", 1, 1000, 0, 1, kDataTitle, "'PMT' is equal 0"},
    {"nothing_at_all", 1, 0, 0, 1, kDataTitle, "'PMT' is equal 0"},
    {"group_out_of_range", 1, 1000, -88.85, 100, kDataTitle, "'Group' out range (1...99)"},
};

INSTANTIATE_TEST_SUITE_P(Table, AmortFailures, ::testing::ValuesIn(kAmortFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// 100000 is the largest count accepted; N ends at exactly that.
TEST_F(AmortizationTest, LargestCountIsAccepted) {
    Amortize(100000);
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(f.N, 100000);
}

// At 900 percent the balance grows tenfold each period, so 1000 periods pass the double range; PV
// and N stay untouched.
TEST_F(AmortizationTest, BalanceThatOverflowsIsRefused) {
    f.xI = 900;
    Amortize(1000);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, kDataTitle);
    EXPECT_EQ(Global_Variables::errMsg, "Result out of range");
    EXPECT_EQ(f.PV, 1000);
    EXPECT_EQ(f.N, 0);
}

// The pending 2 ÷ 0 is evaluated when AMORT runs, and its division failure is reported under the
// AMORT argument title.
TEST_F(AmortizationTest, AlgebraicFailureReportedUnderTheAmortTitle) {
    Calculator::Key4226();
    Type("2");
    Calculator::Algebraic("\u00F7");
    Type("0");
    Calculator::Key4211();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, kArgTitle);
    EXPECT_EQ(Global_Variables::errMsg, "Division by 0.0");
    EXPECT_EQ(f.PV, 1000);
}

// ---------------------------------------------------------------- f INT

TEST_F(AmortizationTest, SimpleInterestOn360And365DayYears) {
    // 360-day interest is 450 x 7% x 60 / 360 = 5.25 and the 365-day one 450 x 7% x 60 / 365 =
    // 5.178...; the old X (1) moves to T, LAST X (9) and PV stay.
    f.N = 60;
    f.xI = 7;
    f.PV = 450;
    Stk = {9, 1, 2, 3, 4};
    port.Clear();
    Calculator::Key4212();
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_DOUBLE_EQ(X(), -5.25);
    EXPECT_EQ(Stk[2], -450);
    EXPECT_NEAR(Stk[3], -5.1780821918, 1e-9);
    EXPECT_EQ(Stk[4], 1);
    EXPECT_EQ(Stk[0], 9);
    EXPECT_EQ(f.PV, 450);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ INT ]", ""},
                                               {"Interest 365-day =", D(Stk[3])},
                                               {"Principal =", D(-450)},
                                               {"Interest 360-day =", D(-5.25)}}));
}

// 1e300 x 1e10 overflows, so the stack keeps all five values.
TEST_F(AmortizationTest, SimpleInterestThatOverflowsChangesNothing) {
    f.N = 1e300;
    f.xI = 1e10;
    f.PV = 1e300;
    Stk = {9, 1, 2, 3, 4};
    Calculator::Key4212();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'INT' calculation");
    EXPECT_EQ(Stk, (std::array<double, 5>{9, 1, 2, 3, 4}));
}

// ---------------------------------------------------------------- table

TEST_F(AmortizationTest, ScheduleInBlocksUntilPaidOff) {
    // The schedule leaves SCI with 4 decimals in place, yet its rows match FIX 2 formatting. The
    // first block repays 94.70 + 470.26 = 564.96 = 12 x 47.08; the second pays only the 529.74
    // left plus its interest.
    Loan(1000, -47.08);
    f.Group = 12;
    Settings_Vars::fixMode = "SCI";
    Settings_Vars::nDecs = 4;
    f.Schedule();
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    Settings_Vars::fixMode = "FIX";
    Settings_Vars::nDecs = 2;
    EXPECT_EQ(f.AmrtTable, (std::vector<std::string>{"Period\tInterest\tPrincipal\tBalance",
                                                     "1To12\t" + D(-94.70) + "\t" + D(-470.26) + "\t" + D(529.74),
                                                     "13To24\t" + D(-35.06) + "\t" + D(-529.74) + "\t" + D(0)}));
}

// A group of one period gives one row per payment: header plus 24. The last payment, 0.46 + 46.46,
// is smaller than 47.08.
TEST_F(AmortizationTest, ScheduleOfSinglePaymentsAndAnEarlyPayoff) {
    Loan(1000, -47.08);
    f.Schedule();
    ASSERT_EQ(f.AmrtTable.size(), 25u);
    EXPECT_EQ(f.AmrtTable[1].substr(0, 2), "1\t");
    EXPECT_EQ(f.AmrtTable[24], "24\t" + D(-0.46) + "\t" + D(-46.46) + "\t" + D(0));

    // Paid off inside the second block: that block repays what was left.
    Loan(1000, -200);
    // Three payments of 200 repay 575.72 of principal; the second block needs only 424.28 + 6.84.
    f.Group = 3;
    f.Schedule();
    EXPECT_EQ(f.AmrtTable, (std::vector<std::string>{"Period\tInterest\tPrincipal\tBalance",
                                                     "1To3\t" + D(-24.28) + "\t" + D(-575.72) + "\t" + D(424.28),
                                                     "4To6\t" + D(-6.84) + "\t" + D(-424.28) + "\t" + D(0)}));
}

TEST_F(AmortizationTest, ScheduleStopsBeforePeriod999AndRefusesABadGroup) {
    // A payment of 5 against 10 of interest never reduces the balance; the table stops after 998
    // periods plus its header.
    Loan(1000, -5);  // never paid off
    f.Schedule();
    EXPECT_EQ(f.AmrtTable.size(), 1u + 998u);
    // A group of 0 yields an empty table instead of rows.
    f.Group = 0;
    f.Schedule();
    EXPECT_TRUE(f.AmrtTable.empty());
}

}  // namespace
