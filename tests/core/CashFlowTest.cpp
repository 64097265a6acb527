#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/Algebraic.h"
#include "engine/NumberText.h"
#include "finance/CashFlow.h"
#include "finance/CashFlowKeys.h"
#include "tests/core/KeyPress.h"
#include "tests/core/ProgramSupport.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

const std::string kNpvTitle = "ERROR: 'NPV' calculation";
const std::string kIllegalN = "Illegal 'n'. Must be an integer in range 1...99";
const std::string kRateTooLow = "Interest rate \u2264 -100%";
const std::string kBestEstimate = "The best estimate is shown.\\nPlease review the Cash Flow Data.";
const std::string kDiscontinuity = "Can't Calculate the IRR%.\\nThe solution is a discontinuity.";

struct Flow {
    double amount;
    int64_t count = 1;
};

class CashFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }

    // Lays flows into the registers as the keys would leave them.
    static void Load(const std::vector<Flow>& flows) {
        for (size_t j = 0; j < flows.size(); ++j) {
            StoReg[j] = flows[j].amount;
            Nj[j] = flows[j].count;
        }
        Fin->N = static_cast<double>(flows.size()) - 1;
    }

    // The same flows one period per register.
    static std::vector<Flow> Expanded(const std::vector<Flow>& flows) {
        std::vector<Flow> out;
        for (const Flow& f : flows)
            for (int64_t k = 0; k < std::max<int64_t>(1, f.count); ++k) out.push_back({f.amount, 1});
        return out;
    }

    static double Npv(const std::vector<Flow>& flows, double rate) {
        Load(flows);
        const double v = Global_Methods::cfloNPV(rate);
        EXPECT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        return v;
    }

    // Keys in a value as a user does (the sign last), leaving the entry open.
    void Key(double v) {
        Type(NumText::Invariant(std::fabs(v)));
        if (v < 0) Type("c");
    }

    void ExpectError(const std::string& title, const std::string& message) {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, title);
        EXPECT_EQ(Global_Variables::errMsg, message);
    }

    // NPV and IRR refuse without a trace: with 25 being keyed in, the stack,
    // the register the key would write and the entry all stay.
    void ExpectRefusal(void (*key)(), double TvmBrain::*result, const std::string& message) {
        Fin->*result = 77;
        Type("25");
        const auto stack = Stk;
        port.Clear();
        key();
        ExpectError(kNpvTitle, message);
        EXPECT_EQ(Stk, stack);
        EXPECT_EQ(Fin->*result, 77);
        EXPECT_TRUE(bEdit);
        // The pending-entry row, printed first, is the only row.
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 25.00"}}));
    }
};

// ---- Internal rate of return from the IRR key ----

struct IrrCase {
    const char* name;
    std::vector<Flow> flows;
    double rate;
};

const IrrCase kIrrCases[] = {
    {"one_period_ten_percent", {{-100}, {110}}, 10},
    // The first secant step lands on -100 %; pulled back it finds the root.
    {"half_lost", {{-100}, {50}}, -50},
    {"two_periods_deep_loss", {{-100}, {0}, {30}}, -45.2277442495},
    {"annuity_grouped", {{-1000}, {100, 12}}, 2.9228540769},
    {"two_groups", {{-500}, {100, 3}, {200, 2}}, 10.6408804798},
    // A count of 0 counts as one period.
    {"count_zero_is_one_period", {{-100}, {0, 0}, {121}}, 10},
    // Large amounts leave a residual far from zero in absolute terms.
    {"large_flows", {{-1e12}, {1e11, 20}}, 7.75468953},
};

class IrrKey : public CashFlowTest, public ::testing::WithParamInterface<IrrCase> {};

TEST_P(IrrKey, FindsTheRateAndStoresItInXAndI) {
    const IrrCase& c = GetParam();
    Load(c.flows);
    Fin->xI = -300;  // the key always starts from 0, whatever i holds
    Stk[1] = 7;
    Key4215();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(X(), c.rate, 1e-8);
    EXPECT_EQ(Fin->xI, X());
    EXPECT_EQ(Stk[2], 7);  // RPN with lift on
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ IRR ] =", Global_Methods::Display(X())}}));

    // The present value at the rate found is nil, as far as the size of the
    // amounts lets a double tell.
    double size = 0;
    for (const Flow& f : c.flows) size += std::fabs(f.amount) * static_cast<double>(std::max<int64_t>(1, f.count));
    port.Clear();
    Key4213();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(X(), 0, std::max(1e-6, 1e-12 * size));
    EXPECT_EQ(Fin->PV, X());
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ NPV ] =", Global_Methods::Display(X())}}));
}

INSTANTIATE_TEST_SUITE_P(CashFlow, IrrKey, ::testing::ValuesIn(kIrrCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashFlowTest, IrrNeverLeavesTheOpenRangeAboveMinus100Percent) {
    // Deep losses over many periods: every trial must stay above -100 %.
    Load({{-100}, {1, 20}});
    Key4215();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_GT(X(), -100);
    EXPECT_LT(X(), -10);
    EXPECT_NEAR(Global_Methods::cfloNPV(X()), 0, 1e-6);
}

// ---- Searches that fail: nothing is stored, the entry stays open ----

struct IrrFailure {
    const char* name;
    std::vector<Flow> flows;
    const char* message;
};

// 100 - 200u + 101u² has no root either; with these counts the search comes
// to rest between two points far from one after 17 steps.
std::vector<Flow> NoRootSearchAtRest() {
    std::vector<Flow> flows(100, {1e-9, 99});
    flows[0].amount = 100;
    flows[1].amount = -200;
    flows[2].amount = 101;
    return flows;
}

std::vector<Flow> NoRootOverManyPeriods() {
    // 100 - 190u + 91u² never reaches 0: the search runs to its limit.
    std::vector<Flow> flows(100, {1e-6, 99});
    flows[0].amount = 100;
    flows[1].amount = -190;
    flows[2].amount = 91;
    return flows;
}

const IrrFailure kIrrFailures[] = {
    {"cfo_alone", {{-100}}, "Illegal 'n'. Must be an integer in range 1...99"},
    // Flows that never change sign drive the rate off to infinity.
    {"all_inflows", {{100}, {50}, {20}}, "The best estimate is shown.\\nPlease review the Cash Flow Data."},
    {"all_outflows", {{-100}, {-50, 5}}, "The best estimate is shown.\\nPlease review the Cash Flow Data."},
    {"no_root_runs_to_the_limit", NoRootOverManyPeriods(),
     "The best estimate is shown.\\nPlease review the Cash Flow Data."},
    {"no_root_search_at_rest", NoRootSearchAtRest(), "The best estimate is shown.\\nPlease review the Cash Flow Data."},
};

class IrrKeyFailure : public CashFlowTest, public ::testing::WithParamInterface<IrrFailure> {};

TEST_P(IrrKeyFailure, StoresNothing) {
    const IrrFailure& c = GetParam();
    Load(c.flows);
    Global_Variables::errTitle = "ERROR: something earlier";
    ExpectRefusal(Key4215, &TvmBrain::xI, c.message);
}

INSTANTIATE_TEST_SUITE_P(CashFlow, IrrKeyFailure, ::testing::ValuesIn(kIrrFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashFlowTest, PendingEntryRowComesBeforeTheResult) {
    Load({{-100}, {110}});
    Type("5");
    Key4215();
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}, {"[ IRR ] =", " 10.00"}}));
    EXPECT_EQ(Stk[2], 5);  // the typed number was lifted

    // In algebraic mode the result replaces X.
    Settings_Vars::bALG = true;
    Stk = {0, 3, 2, 1, 0};
    bLift = true;
    Key4215();
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Stk[2], 2);
}

// ---- Net present value ----

struct NpvCase {
    const char* name;
    std::vector<Flow> flows;
    double rate;
};

const NpvCase kNpvCases[] = {
    {"flow_one_three_times", {{-100}, {40, 3}, {25}}, 8},
    {"cf0_repeated", {{-50, 4}, {30, 2}, {80}}, 5},
    {"count_zero_and_negative", {{-10}, {3, 0}, {4, -7}, {5, 2}}, 12},
    {"zero_rate", {{-100}, {7, 20}, {12, 5}}, 0},
    {"tiny_rate", {{-100}, {7, 20}, {12, 5}}, 1e-9},
    {"negative_rate", {{-100}, {7, 20}, {12, 5}}, -30},
    {"large_rate", {{-100}, {7, 20}, {12, 5}}, 900},
    {"many_periods", {{-1000}, {10, 40}, {-5, 30}, {20, 25}}, 1.5},
};

class NpvGrouped : public CashFlowTest, public ::testing::WithParamInterface<NpvCase> {};

TEST_P(NpvGrouped, EqualsTheSameFlowsOnePerRegister) {
    const NpvCase& c = GetParam();
    const double grouped = Npv(c.flows, c.rate);
    const double expanded = Npv(Expanded(c.flows), c.rate);
    double scale = 0;
    for (const Flow& f : Expanded(c.flows)) scale += std::fabs(f.amount);
    EXPECT_NEAR(grouped, expanded, 1e-13 * scale) << "grouped " << grouped << " expanded " << expanded;
}

INSTANTIATE_TEST_SUITE_P(CashFlow, NpvGrouped, ::testing::ValuesIn(kNpvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashFlowTest, RepeatedFlowsTakeConsecutivePeriods) {
    // At 100 % each period halves: flow 1 sits at periods 1..3, flow 2 at 4.
    EXPECT_EQ(Npv({{0}, {8, 3}, {16}}, 100), 4 + 2 + 1 + 1);
    // CF0 repeated twice takes periods 0 and 1; flow 1 moves to period 2.
    EXPECT_EQ(Npv({{8, 2}, {16}}, 100), 8 + 4 + 4);
}

TEST_F(CashFlowTest, NpvKeyStoresInXAndPv) {
    Load({{-100}, {60}, {60}});
    Fin->xI = 10;
    Stk = {0, 3, 2, 1, 0};
    Key4213();
    ASSERT_FALSE(Global_Variables::bError);
    const double expected = -100 + 60 / 1.1 + 60 / 1.21;
    EXPECT_NEAR(X(), expected, 1e-12);
    EXPECT_EQ(Fin->PV, X());
    EXPECT_EQ(Stk[2], 3);
    // The title is written even when nothing fails.
    EXPECT_EQ(Global_Variables::errTitle, kNpvTitle);
}

struct NpvFailure {
    const char* name;
    std::vector<Flow> flows;
    double n;  // overrides the last-flow index
    double rate;
    const char* message;
};

const NpvFailure kNpvFailures[] = {
    {"cfo_alone", {{-100}}, 0, 10, "Illegal 'n'. Must be an integer in range 1...99"},
    {"n_fractional", {{-100}, {50}, {60}}, 1.5, 10, "Illegal 'n'. Must be an integer in range 1...99"},
    {"n_beyond_the_registers", {{-100}, {50}}, 100, 10, "Illegal 'n'. Must be an integer in range 1...99"},
    {"n_huge", {{-100}, {50}}, 1e300, 10, "Illegal 'n'. Must be an integer in range 1...99"},
    {"rate_minus_100", {{-100}, {50}}, 1, -100, "Interest rate \u2264 -100%"},
    {"rate_below_minus_100", {{-100}, {50}}, 1, -250, "Interest rate \u2264 -100%"},
    // Near -100 % many periods discount upward past any double.
    {"value_overflows", {{-100}, {50, 99}}, 1, -99.999, "Result out of range"},
    {"flows_overflow", {{1.5e308}, {1.5e308}}, 1, 0, "Result out of range"},
};

class NpvKeyFailure : public CashFlowTest, public ::testing::WithParamInterface<NpvFailure> {};

TEST_P(NpvKeyFailure, ChangesNothing) {
    const NpvFailure& c = GetParam();
    Load(c.flows);
    Fin->N = c.n;
    Fin->xI = c.rate;
    ExpectRefusal(Key4213, &TvmBrain::PV, c.message);
}

INSTANTIATE_TEST_SUITE_P(CashFlow, NpvKeyFailure, ::testing::ValuesIn(kNpvFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The rate solver's contract ----

TEST_F(CashFlowTest, SolverReturnsTheGuessWhenAnErrorIsAlreadyPending) {
    Load({{-100}, {110}});
    Global_Variables::bError = true;
    Global_Variables::errMsg = "earlier";
    EXPECT_EQ(Global_Methods::cfloRateFor(0, 3), 3);
    EXPECT_EQ(Global_Variables::errMsg, "earlier");
}

TEST_F(CashFlowTest, SolverEntryRefusalsKeepTheCallersTitle) {
    Global_Variables::errTitle = "ERROR: caller";
    Load({{-100}});
    EXPECT_EQ(Global_Methods::cfloRateFor(0, 0), 0);
    ExpectError("ERROR: caller", kIllegalN);

    Global_Variables::bError = false;
    Load({{-100}, {110}});
    EXPECT_EQ(Global_Methods::cfloRateFor(0, -100), 0);
    ExpectError("ERROR: caller", kRateTooLow);
}

TEST_F(CashFlowTest, SolverReachesAnotherTarget) {
    // The present value 50 is reached at 0 % for -100, 150.
    Load({{-100}, {150}});
    const double r = Global_Methods::cfloRateFor(50, 7);
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(r, 0, 1e-8);
}

TEST_F(CashFlowTest, CoincidingStartPointsAreADiscontinuity) {
    // So large a guess that guess + 1 is the same rate.
    Load({{-100}, {110}});
    Global_Methods::cfloRateFor(0, 1e17);
    ExpectError(kNpvTitle, kDiscontinuity);
}

// ---- The quick rounding of the search ----

TEST(CashFlowRound10, MatchesTheDecimalRoundingToTheBit) {
    std::mt19937_64 rng(6);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-14, 16);
    std::uniform_int_distribution<int64_t> ticks(-2'000'000'000'000, 2'000'000'000'000);
    std::vector<double> values = {0.0,   -0.0, 0.5e-10, -0.5e-10, 1.5e-10, 2.5e-10, 0.15, 1.00000000005, 1e300, -1e-300,
                                  1e6,   -1e6, std::nextafter(1e6, 0.0), 999999.99999999995, 450359.96273704955,
                                  4.5e5, 1e7};
    for (int i = 0; i < 20'000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    for (int i = 0; i < 20'000; ++i) {
        // Ties and near-ties: k + 1/2 units of the tenth decimal, nudged.
        const double tie = (static_cast<double>(ticks(rng)) + 0.5) / 1e10;
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 1e300));
    }
    for (double v : values) {
        const double want = Global_Methods::roundTo(v, 10);
        const double got = CashFlow::Round10(v);
        ASSERT_EQ(std::signbit(got), std::signbit(want)) << v;
        ASSERT_EQ(got, want) << NumText::Invariant(v);
    }
}

// ---- CFo, CFj and Nj ----

TEST_F(CashFlowTest, FlowsEnteredByKeysWithTheirRows) {
    StoReg.fill(9);
    Key(-1000);
    Key4313();
    Key(200);
    Key4314();
    Key(300);
    Key4314();
    Key(3);
    Key4315();
    Key(450);
    Key4314();

    EXPECT_EQ(Fin->N, 3);
    EXPECT_EQ(StoReg[0], -1000);
    EXPECT_EQ(StoReg[1], 200);
    EXPECT_EQ(StoReg[2], 300);
    EXPECT_EQ(StoReg[3], 450);
    EXPECT_EQ(StoReg[4], 9);  // registers beyond the last flow keep their contents
    EXPECT_EQ(Nj[0], 1);
    EXPECT_EQ(Nj[1], 1);
    EXPECT_EQ(Nj[2], 3);
    EXPECT_EQ(Nj[3], 1);
    const std::vector<TapeRow> rows = {
        {"", "-1,000.00"}, {"[ CFo ] =", "-1,000.00"}, {"", " 200.00"}, {"CF[1 ] =", " 200.00"},
        {"", " 300.00"},   {"CF[2 ] =", " 300.00"},    {"", " 3.00"},   {"Nj[2 ] =", "3"},
        {"", " 450.00"},   {"CF[3 ] =", " 450.00"},
    };
    EXPECT_EQ(port.rows, rows);
    // X and the stack stay as they were; the keys only end the entry.
    EXPECT_EQ(X(), 450);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
}

TEST_F(CashFlowTest, CfoStartsANewSeries) {
    Load({{-1}, {2, 5}, {3}});
    Stk[1] = -40;
    Key4313();
    EXPECT_EQ(Fin->N, 0);
    EXPECT_EQ(StoReg[0], -40);
    EXPECT_EQ(Nj[0], 1);
    EXPECT_EQ(StoReg[1], 2);  // overwritten only by the next CFj
    EXPECT_EQ(Nj[1], 5);
}

TEST_F(CashFlowTest, CfjCompletesPendingAlgebra) {
    Settings_Vars::bALG = true;
    Load({{-10}});
    Type("5");
    Algebraic("+");
    Type("3");
    Key4314();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(StoReg[1], 8);
    EXPECT_EQ(Fin->N, 1);
    EXPECT_FALSE(bPending);
}

TEST_F(CashFlowTest, CfoStoresNothingWhenThePendingOperationFails) {
    Settings_Vars::bALG = true;
    Load({{-10}, {4}});
    Type("5");
    Algebraic("\u00F7");
    Type("0");
    Key4313();
    ExpectError("ERROR: Division Operation", "Division by 0.0");
    EXPECT_EQ(StoReg[0], -10);
    EXPECT_EQ(Fin->N, 1);
    EXPECT_FALSE(bEdit);
}

struct IndexCase {
    const char* name;
    void (*key)();
    double n;
    double x;
    const char* title;
    const char* message;  // nullptr: accepted
};

const IndexCase kIndexCases[] = {
    {"cfj_last_register", Key4314, 98, 5, "ERROR:'CFj' invalid argument", nullptr},
    {"cfj_n_99", Key4314, 99, 5, "ERROR:'CFj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"cfj_n_98_5", Key4314, 98.5, 5, "ERROR:'CFj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"cfj_n_minus_half", Key4314, -0.5, 5, "ERROR:'CFj' invalid argument", "Non-integer Cash Flow Index 'n'"},
    {"cfj_n_minus_one", Key4314, -1, 5, "ERROR:'CFj' invalid argument", "Negative Cash Flow Index. 'n' < 0"},
    {"cfj_n_huge", Key4314, 1e300, 5, "ERROR:'CFj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"nj_n_99", Key4315, 99, 7, "ERROR:'Nj' invalid argument", nullptr},
    {"nj_count_zero", Key4315, 4, 0, "ERROR:'Nj' invalid argument", nullptr},
    {"nj_n_100", Key4315, 100, 7, "ERROR:'Nj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"nj_n_fractional", Key4315, 2.5, 7, "ERROR:'Nj' invalid argument", "Non-integer Cash Flow Index 'n'"},
    {"nj_x_99_5", Key4315, 4, 99.5, "ERROR:'Nj' invalid argument", "Cash Flow Index: stack-X Non-integer"},
    {"nj_x_100", Key4315, 4, 100, "ERROR:'Nj' invalid argument", "Cash Flow Index: stack-X > 99"},
    {"nj_x_negative", Key4315, 4, -3, "ERROR:'Nj' invalid argument", "Cash Flow Index: stack-X < 0"},
    {"nj_x_minus_half", Key4315, 4, -0.5, "ERROR:'Nj' invalid argument", "Cash Flow Index: stack-X Non-integer"},
    {"nj_x_huge", Key4315, 4, 1e99, "ERROR:'Nj' invalid argument", "Cash Flow Index: stack-X > 99"},
};

class FlowIndexKeys : public CashFlowTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(FlowIndexKeys, RefuseOrStore) {
    const IndexCase& c = GetParam();
    StoReg.fill(1);
    Nj.fill(2);
    Fin->N = c.n;
    Key(c.x);
    c.key();
    EXPECT_EQ(Global_Variables::errTitle, c.title);  // written on every press
    EXPECT_FALSE(bEdit);                            // the entry ends either way
    if (c.message) {
        ExpectError(c.title, c.message);
        for (size_t j = 0; j < kRegisters; ++j) {
            EXPECT_EQ(StoReg[j], 1) << j;
            EXPECT_EQ(Nj[j], 2) << j;
        }
        EXPECT_EQ(Fin->N, c.n);
        EXPECT_EQ(port.rows.size(), 1u);  // the pending-entry row alone
        return;
    }
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    if (c.key == Key4314) {
        EXPECT_EQ(StoReg[99], c.x);
        EXPECT_EQ(Nj[99], 1);
        EXPECT_EQ(Fin->N, 99);
        EXPECT_EQ(port.rows.back(), (TapeRow{"CF[99 ] =", Global_Methods::Display(c.x)}));
    } else {
        const auto n = static_cast<size_t>(c.n);
        EXPECT_EQ(Nj[n], static_cast<int64_t>(c.x));
        EXPECT_EQ(Fin->N, c.n);
        EXPECT_EQ(port.rows.back(), (TapeRow{"Nj[" + std::to_string(n) + " ] =", std::to_string(int(c.x))}));
    }
}

INSTANTIATE_TEST_SUITE_P(CashFlow, FlowIndexKeys, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Through the keyboard ----

using CashFlowKeyboard = KeyTest;

TEST_F(CashFlowKeyboard, FlowsRateAndPresentValue) {
    press("100 CHS g PV 50 g PMT 3 g FV 40 g PMT");
    EXPECT_EQ(Calculator::Fin->N, 2);
    EXPECT_EQ(Calculator::Nj[1], 3);
    press("f FV");
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    const double rate = X();
    EXPECT_EQ(Calculator::Fin->xI, rate);
    press("f PV");
    EXPECT_NEAR(X(), 0, 1e-6);
    // The stored flows walk back from the last one.
    press("RCL g PMT RCL g FV RCL g PMT");
    EXPECT_EQ(X(), 50);
    EXPECT_EQ(Calculator::Stk[2], 3);  // the count of flow 1
    EXPECT_EQ(Calculator::Stk[3], 40);
    EXPECT_EQ(Calculator::Fin->N, 0);
}

TEST_F(CashFlowKeyboard, RateFromAGuess) {
    press("1000 CHS g PV 3600 g PMT 4310 CHS g PMT 1716 g PMT 28 RCL g R/S");
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(X(), 30, 1e-8);
    EXPECT_EQ(Calculator::Stk[2], 28);
}

// ---- In a program ----

using CashFlowProgram = ProgramTest;

TEST_F(CashFlowProgram, FlowsRateAndRecallArithmeticAsSteps) {
    // 100 CHS CFo 110 CFj IRR RCL × 1, then the seed from 3
    Load({"1", "0", "0", "16", "43|13", "1", "1", "0", "43|14", "42|15", "45|20|1", "3", "45|43|31"});
    Settings_Vars::bFast = true;
    EXPECT_GT(Run(1), 0);
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(Stk[2], 3);
    EXPECT_NEAR(X(), 10, 1e-9);
    EXPECT_NEAR(Stk[3], 1100, 1e-7);
    EXPECT_NEAR(Fin->xI, 10, 1e-9);
}

TEST_F(CashFlowProgram, AFailedRateStopsTheRun) {
    Load({"4", "43|13", "42|15", "7"});
    Settings_Vars::bFast = true;
    EXPECT_GT(Run(1), 0);
    EXPECT_EQ(Global_Variables::errMsg, kIllegalN);
    EXPECT_EQ(X(), 4);  // the step after IRR never ran
}

}  // namespace
