/*
 * Calls TvmBrain's solvers and factor functions directly, without keys, on registers set by Load.
 * Table suites check solved values, the error title and message of each refused or overflowing
 * case, and the factors' zero result on error. A failing solve must leave its own register and the
 * stack unchanged. The round-trip suite solves PMT and then solves PV, FV, i and, where it can, n
 * back from it. This checks the solvers against each other in END, BEGIN, odd-period and
 * decimal-period modes.
 */
#include <cmath>
#include <string>

#include "engine/TvmBrain.h"
#include "tests/core/TestSupport.h"

namespace {

// The order matches Regs, and SolversWriteOnlyTheirOwnRegister uses each enum value as an index
// into its register arrays.
enum class Solve { N, I, PV, PMT, FV };

struct Regs {
    double n, i, pv, pmt, fv;
};

// The flags map to Fin->Begin, Fin->Odd and Settings_Vars::bDecPer; the results table expects odd
// set to compound the odd period, where END alone prices it with simple interest.
struct Mode {
    bool begin = false;
    bool odd = false;
    bool decPer = false;
};

class TvmSolverTest : public EngineTest {
protected:
    TvmBrain& f = *Calculator::Fin;

    // Writes all five registers and all three mode flags, so nothing from an earlier Load carries
    // over.
    void Load(const Regs& r, const Mode& m) {
        f.N = r.n;
        f.xI = r.i;
        f.PV = r.pv;
        f.PMT = r.pmt;
        f.FV = r.fv;
        f.Begin = m.begin;
        f.Odd = m.odd;
        Settings_Vars::bDecPer = m.decPer;
    }

    void Run(Solve s) {
        switch (s) {
            case Solve::N: f.CalcN(); break;
            case Solve::I: f.CalcI(); break;
            case Solve::PV: f.CalcPV(); break;
            case Solve::PMT: f.CalcPMT(); break;
            case Solve::FV: f.CalcFV(); break;
        }
    }

    // Returns a reference, so callers can both read the solved value and plant a start value, as
    // the round trips do.
    double& Reg(Solve s) {
        switch (s) {
            case Solve::N: return f.N;
            case Solve::I: return f.xI;
            case Solve::PV: return f.PV;
            case Solve::PMT: return f.PMT;
            case Solve::FV: return f.FV;
        }
        // Reached only for a value outside the five enumerators.
        return f.N;
    }
};

// ---------------------------------------------------------------- results

struct ResultCase {
    const char* name;
    Regs regs;
    Mode mode;
    Solve solve;
    double expected;
    double tolerance;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class TvmResults : public TvmSolverTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TvmResults, SolvesItsRegister) {
    const ResultCase& c = GetParam();
    Load(c.regs, c.mode);
    Run(c.solve);
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errTitle << " / " << Global_Variables::errMsg;
    EXPECT_NEAR(Reg(c.solve), c.expected, c.tolerance);
}

constexpr Mode kEnd{};
constexpr Mode kBegin{true, false, false};
constexpr Mode kOddCompound{false, true, false};
constexpr Mode kDecPer{false, false, true};

// pmt_begin is pmt_end divided by 1.01, one period's growth at 1 %. At 0 % the begin flag changes
// nothing: PV = 12 × 100 + 50 = 1250. With n = 12.5 only twelve payments count, giving 1200,
// unless decimal periods give 1250. Half a period at 10 % simple interest makes 1000 × 1.05, so FV
// is -1050. n_at_zero_rate is -(1000 + 500) / -100 = 15.
const ResultCase kResults[] = {
    // The guess (0) and 999 bracket the rate.
    {"i_doubling_in_ten_periods", {10, 0, -1000, 0, 2000}, kEnd, Solve::I, 7.1773462536, 1e-9},
    {"i_thirty_year_mortgage", {360, 0, 100000, -599.55, 0}, kEnd, Solve::I, 0.49999932, 1e-8},
    // Two rates solve this one; the guess picks which.
    {"i_two_roots_guess_0_scans_to_lower", {2, 0, -100, 230, -362}, kEnd, Solve::I, 10, 1e-9},
    {"i_two_roots_guess_below_minus_100", {2, -150, -100, 230, -362}, kEnd, Solve::I, 10, 1e-9},
    {"i_two_roots_guess_15_brackets_upper", {2, 15, -100, 230, -362}, kEnd, Solve::I, 20, 1e-9},
    // A rate of exactly 0 % is found exactly, from any guess.
    {"i_exact_zero_from_guess_0", {10, 0, 1000, -100, 0}, kEnd, Solve::I, 0, 0},
    {"i_exact_zero_from_guess_5", {10, 5, 1000, -100, 0}, kEnd, Solve::I, 0, 0},
    {"i_exact_zero_from_guess_minus_50", {10, -50, 1000, -100, 0}, kEnd, Solve::I, 0, 0},
    {"i_exact_zero_inside_the_guess_bracket", {10, -99, 1000, -100, 0}, kEnd, Solve::I, 0, 0},
    // The residual is continuous at 0 % with an odd period: the negative root
    // is found, not the step at 0.
    {"i_fractional_n_negative_rate", {10.5, 0, 1025, -100, 0}, kEnd, Solve::I, -0.4095795182, 1e-8},
    {"pmt_begin", {12, 1, 1000, 0, 0}, kBegin, Solve::PMT, -87.96909770132832, 1e-10},
    {"pmt_end", {12, 1, 1000, 0, 0}, kEnd, Solve::PMT, -88.8487886783416, 1e-10},
    // n = 12.5: twelve whole periods after an odd half period.
    {"pv_odd_period_simple", {12.5, 1, 0, -100, 0}, kEnd, Solve::PV, 1119.90820631688, 1e-9},
    {"pv_odd_period_compound", {12.5, 1, 0, -100, 0}, kOddCompound, Solve::PV, 1119.9220664811903, 1e-9},
    {"pv_decimal_periods", {12.5, 1, 0, -100, 0}, kDecPer, Solve::PV, 1169.5501643812988, 1e-9},
    {"pv_at_zero_rate_no_begin_factor", {12, 0, 0, -100, -50}, kBegin, Solve::PV, 1250, 0},
    // At 0 % only whole periods pay, as for the payment and future value.
    {"pv_at_zero_rate_fractional_n", {12.5, 0, 0, -100, 0}, kEnd, Solve::PV, 1200, 0},
    {"pv_at_zero_rate_decimal_periods", {12.5, 0, 0, -100, 0}, kDecPer, Solve::PV, 1250, 0},
    {"fv_with_no_periods_is_minus_pv", {0, 5, 1000, -100, 0}, kEnd, Solve::FV, -1000, 0},
    {"fv_odd_period_simple", {0.5, 10, 1000, 0, 0}, kEnd, Solve::FV, -1050, 1e-9},
    {"n_at_zero_rate", {0, 0, 1000, -100, 500}, kEnd, Solve::N, 15, 0},
    {"n_continuous", {0, 1, 1000, -88.8487886783416, 0}, kEnd, Solve::N, 12, 1e-9},
    {"n_begin", {0, 1, 1000, -87.96909770132832, 0}, kBegin, Solve::N, 12, 1e-9},
};

INSTANTIATE_TEST_SUITE_P(Table, TvmResults, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- failures

struct FailureCase {
    const char* name;
    Regs regs;
    Mode mode;
    Solve solve;
    const char* title;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TvmFailures : public TvmSolverTest, public ::testing::WithParamInterface<FailureCase> {};

// The stack is planted with 1 to 5, and the solved register's value before the call is kept, to
// show a failure touches neither.
TEST_P(TvmFailures, ReportAndChangeNothing) {
    const FailureCase& c = GetParam();
    Load(c.regs, c.mode);
    Calculator::Stk = {1, 2, 3, 4, 5};
    const double before = Reg(c.solve);
    Run(c.solve);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
    EXPECT_EQ(Reg(c.solve), before);
    EXPECT_EQ(Calculator::Stk, (std::array<double, 5>{1, 2, 3, 4, 5}));
}

constexpr const char* kTitleI = "ERROR: 'I%YR' calculation";
constexpr const char* kTitleN = "ERROR: 'N' calculation";
constexpr const char* kTitlePMT = "ERROR: 'PMT' calculation";
constexpr const char* kTitleFV = "ERROR: 'FV' calculation";
constexpr const char* kTitlePV = "ERROR: 'PV' calculation";
constexpr const char* kOutOfRange = "Result out of range";

// At 1 %, 1000 owes 10 interest a period, so a payment of 5 never lowers the balance and the
// logarithm gets a non-positive argument. A payment of exactly 10 makes the divisor zero. The
// overflow rows go past the largest double: 1e308 + 1e308 for n and PMT at 0 %, 2 to the power 1e6
// for FV, and 0.001 to the power 1e6 for PV. The -250 guess is kept because the N = 0 check fails
// before the guess is moved.
const FailureCase kFailures[] = {
    // Checks 1, 6, 7 and 8 all hold; the last one is reported.
    {"i_all_zero", {0, 0, 0, 0, 0}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'FV' = 0 and 'PV' or 'PMT' equal 0"},
    {"i_n_zero", {0, 0, 100, -10, 0}, kEnd, Solve::I, kTitleI, "Can't calculate. 'N' = 0"},
    {"i_all_positive", {10, 0, 100, 10, 5}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'PV', 'PMT' & 'FV' of same sign"},
    {"i_pmt_zero_pv_fv_same_sign", {10, 0, -100, 0, -5}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'PMT' = 0 and 'PV','FV' of same sign"},
    {"i_pv_zero_pmt_fv_same_sign", {10, 0, 0, 10, 5}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'PV' = 0 and 'PMT', 'FV' of same sign"},
    {"i_fv_zero_pv_pmt_same_sign", {10, 0, -100, -10, 0}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'FV' = 0 and 'PV', 'PMT' of same sign"},
    {"i_pv_and_pmt_zero", {10, 0, 0, 0, 100}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'PMT' = 0 and 'PV' or 'FV' equal 0"},
    {"i_guess_below_minus_100_stays_after_failed_check", {0, -250, 100, -10, 0}, kEnd, Solve::I, kTitleI,
     "Can't calculate. 'N' = 0"},
    {"i_no_solution", {10, 3, 1000, -100, 1000}, kEnd, Solve::I, kTitleI,
     "No Solution in the range -99% to 999%. Review the values."},
    {"n_zero_rate_zero_payment", {5, 0, 1000, 0, 0}, kEnd, Solve::N, kTitleN,
     "Can't calculate 'N' with 'i' = 0% & 'PMT' = 0.0"},
    {"n_rate_minus_100", {5, -100, 1000, -10, 0}, kEnd, Solve::N, kTitleN,
     "Can't calculate 'N' with 'i' \u2264 -100%"},
    {"n_payment_never_covers_interest", {5, 1, 1000, -5, 0}, kEnd, Solve::N, "ERROR: Illegal argument",
     "'LN' of a x \u2264 0"},
    {"n_division_by_zero", {5, 1, 1000, -10, 0}, kEnd, Solve::N, kTitleN, "Division by 0.0"},
    {"n_zero_rate_overflow", {5, 0, 1e308, -1e-10, 1e308}, kEnd, Solve::N, kTitleN, kOutOfRange},
    {"pmt_n_zero", {0, 1, 1000, 0, 0}, kEnd, Solve::PMT, kTitlePMT, "Can't calculate 'PMT' with 'N' = 0"},
    {"pmt_n_zero_and_rate_minus_100", {0, -100, 1000, 0, 0}, kEnd, Solve::PMT, kTitlePMT,
     "Can't calculate 'PMT' with 'i' \u2264 -100%"},
    // Less than one whole period leaves nothing to divide the payment over.
    {"pmt_fraction_of_a_period", {0.5, 1, 1000, 7, 0}, kEnd, Solve::PMT, kTitlePMT,
     "Can't calculate 'PMT' with |'N'| < 1"},
    {"pmt_fraction_of_a_period_zero_rate", {-0.5, 0, 1000, 7, 0}, kEnd, Solve::PMT, kTitlePMT,
     "Can't calculate 'PMT' with |'N'| < 1"},
    {"pmt_overflow", {1, 0, 1e308, 7, 1e308}, kEnd, Solve::PMT, kTitlePMT, kOutOfRange},
    {"pmt_tiny_decimal_period", {1e-30, 1, 1000, 7, 0}, kDecPer, Solve::PMT, kTitlePMT, kOutOfRange},
    {"fv_rate_minus_100", {5, -100, 1000, 0, 0}, kEnd, Solve::FV, kTitleFV,
     "Can't calculate 'FV' with 'i' \u2264 -100%."},
    {"fv_overflow", {1e6, 100, 1000, 0, 7}, kEnd, Solve::FV, kTitleFV, kOutOfRange},
    {"pv_rate_minus_100", {5, -100, 7, -10, 0}, kEnd, Solve::PV, kTitlePV,
     "Can't calculate 'PV' with 'i' \u2264 -100%"},
    {"pv_overflow", {1e6, -99.9, 7, -10, 0}, kEnd, Solve::PV, kTitlePV, kOutOfRange},
};

INSTANTIATE_TEST_SUITE_P(Table, TvmFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Together with the table row that keeps -250, this shows the guess moves to -99 only once the
// validity checks pass, and stays there when the search then fails.
TEST_F(TvmSolverTest, IGuessBelowMinus100BecomesMinus99EvenWithoutSolution) {
    Load({10, -250, 1000, -100, 1000}, kEnd);
    f.CalcI();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "No Solution in the range -99% to 999%. Review the values.");
    EXPECT_EQ(f.xI, -99);
}

// Each solver runs on the same start, and the other four registers are compared with it; the
// solved register is skipped by its enum value.
TEST_F(TvmSolverTest, SolversWriteOnlyTheirOwnRegister) {
    const Regs start{12, 1, 1000, -90, 50};
    for (Solve s : {Solve::N, Solve::I, Solve::PV, Solve::PMT, Solve::FV}) {
        Load(start, kEnd);
        Run(s);
        ASSERT_FALSE(Global_Variables::bError);
        const double all[] = {f.N, f.xI, f.PV, f.PMT, f.FV};
        const double was[] = {start.n, start.i, start.pv, start.pmt, start.fv};
        for (int k = 0; k < 5; ++k) {
            if (k == static_cast<int>(s)) continue;
            EXPECT_EQ(all[k], was[k]) << "solve " << static_cast<int>(s) << ", register " << k;
        }
    }
}

// ---------------------------------------------------------------- factors

TEST_F(TvmSolverTest, FactorsTakeNWhole) {
    Load({2.5, 10, 0, 0, 0}, kEnd);
    const double v = std::pow(1.1, 2.5);
    EXPECT_DOUBLE_EQ(f.Tvm_SPFV(), v);
    EXPECT_DOUBLE_EQ(f.Tvm_SPPV(), 1 / v);
    EXPECT_DOUBLE_EQ(f.Tvm_USFV(), (v - 1) * 10);
    EXPECT_DOUBLE_EQ(f.Tvm_USPV(), (v - 1) * 10 / v);
    EXPECT_FALSE(Global_Variables::bError);
}

struct FactorFailure {
    const char* name;
    double n, i;
    double (*factor)(TvmBrain&);
    const char* title;
    const char* message;
};

void PrintTo(const FactorFailure& c, std::ostream* os) { *os << c.name; }

class TvmFactorFailures : public TvmSolverTest, public ::testing::WithParamInterface<FactorFailure> {};

TEST_P(TvmFactorFailures, ReturnZeroWithTheirTitle) {
    const FactorFailure& c = GetParam();
    Load({c.n, c.i, 0, 0, 0}, kEnd);
    const double result = c.factor(f);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
}

// At -100 % the base 1 + I/100 is 0, so the growth factor is 0. At 0 % the interest divisor is 0.
// At -150 % the base is -0.5, which a power of 2.5 cannot take. 2 to the power 1e6 overflows.
const FactorFailure kFactorFailures[] = {
    {"sppv_zero_growth", 3, -100, [](TvmBrain& b) { return b.Tvm_SPPV(); }, "ERROR: 'SPPV' calculation", "(1 + I\u00F7100)^N = 0"},
    {"uspv_zero_growth", 3, -100, [](TvmBrain& b) { return b.Tvm_USPV(); }, "ERROR: 'USPV' calculation", "(1 + I\u00F7100)^N = 0"},
    {"uspv_zero_interest", 3, 0, [](TvmBrain& b) { return b.Tvm_USPV(); }, "ERROR: 'USPV' calculation", "Interest = 0"},
    {"usfv_zero_interest", 3, 0, [](TvmBrain& b) { return b.Tvm_USFV(); }, "ERROR: 'USPV' calculation", "Interest = 0"},
    {"spfv_negative_base_fractional_n", 2.5, -150, [](TvmBrain& b) { return b.Tvm_SPFV(); }, "ERROR: 'SPFV' calculation",
     "Negative Number Raised to a Non-integer Exponent"},
    {"spfv_overflow", 1e6, 100, [](TvmBrain& b) { return b.Tvm_SPFV(); }, "ERROR: 'SPFV' calculation", "Result out of range"},
};

INSTANTIATE_TEST_SUITE_P(Table, TvmFactorFailures, ::testing::ValuesIn(kFactorFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cross-checks

// Each solver against the others: solve the payment from a problem, then
// solve each other register back from that payment and compare with where it
// started.
struct RoundTrip {
    const char* name;
    Regs regs;  // pmt is solved
    Mode mode;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class TvmRoundTrips : public TvmSolverTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(TvmRoundTrips, EverySolverAgrees) {
    const RoundTrip& c = GetParam();
    Load(c.regs, c.mode);
    f.CalcPMT();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    const double pmt = f.PMT;

    // Each back-solve reloads the original problem with the solved payment, puts 0 in the target
    // register as its start, and expects the original value.
    auto back = [&](Solve s, double start, double expected) {
        Load({c.regs.n, c.regs.i, c.regs.pv, pmt, c.regs.fv}, c.mode);
        Reg(s) = start;
        Run(s);
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        // The tolerance is relative, 1e-9 of the expected value, but never below 1e-9 absolute, so
        // a register that should be 0, such as FV, still compares.
        const double tol = 1e-9 * std::max(1.0, std::fabs(expected));
        EXPECT_NEAR(Reg(s), expected, tol) << "solving register " << static_cast<int>(s);
    };
    back(Solve::PV, 0, c.regs.pv);
    back(Solve::FV, 0, c.regs.fv);
    back(Solve::I, 0, c.regs.i);
    // The n solver has no odd period: it can only return a whole n, or any n
    // with decimal periods.
    if (c.mode.decPer || c.regs.n == std::floor(c.regs.n)) back(Solve::N, 0, c.regs.n);
}

constexpr Mode kBeginOddCompound{true, true, false};
constexpr Mode kBeginDecPer{true, false, true};

// Every row has payment 0 and has it solved first. The n = 36.4 rows exercise the odd period in
// simple, compound and decimal modes, each also with BEGIN.
const RoundTrip kRoundTrips[] = {
    {"mortgage_end", {360, 0.5, 100000, 0, 0}, kEnd},
    {"mortgage_begin", {360, 0.5, 100000, 0, 0}, kBegin},
    {"balloon_end", {60, 0.75, 25000, 0, -5000}, kEnd},
    {"balloon_begin", {60, 0.75, 25000, 0, -5000}, kBegin},
    {"savings_end", {24, 0.25, -1000, 0, 30000}, kEnd},
    {"savings_begin", {24, 0.25, -1000, 0, 30000}, kBegin},
    {"high_rate_end", {8, 45, 5000, 0, 0}, kEnd},
    {"high_rate_begin", {8, 45, 5000, 0, 0}, kBegin},
    {"negative_rate_end", {10, -2, 1000, 0, -500}, kEnd},
    {"zero_rate_end", {12, 0, 1200, 0, 0}, kEnd},
    {"zero_rate_fractional_n", {12.5, 0, 1200, 0, -100}, kEnd},
    {"odd_simple_end", {36.4, 1, 10000, 0, 0}, kEnd},
    {"odd_simple_begin", {36.4, 1, 10000, 0, 0}, kBegin},
    {"odd_compound_end", {36.4, 1, 10000, 0, 0}, kOddCompound},
    {"odd_compound_begin", {36.4, 1, 10000, 0, 0}, kBeginOddCompound},
    {"decimal_periods_end", {36.4, 1, 10000, 0, -2000}, kDecPer},
    {"decimal_periods_begin", {36.4, 1, 10000, 0, -2000}, kBeginDecPer},
};

INSTANTIATE_TEST_SUITE_P(Table, TvmRoundTrips, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
