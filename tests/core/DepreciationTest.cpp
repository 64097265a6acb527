/*
 * Tests the straight-line, sum-of-years-digits and declining-balance keys and the DprcBrain year
 * schedules. Setup loads basis into PV, salvage into FV, life into N and the declining factor into
 * xI, then places the year in X below three marker values. The keys only read those registers: a
 * successful key leaves depreciation in X, remaining depreciable value in Y and the year in Z. A
 * refused key sets an error title and detail and leaves the stack as it was. A further test builds
 * the DB and SL schedules directly on a DprcBrain.
 */
#include <cmath>
#include <string>

#include "engine/NumberText.h"
#include "finance/DprcBrain.h"
#include "finance/DprcKeys.h"
#include "tests/core/TestSupport.h"

namespace {

using Calculator::Fin;
using Calculator::Stk;

// The order must match kKeys, which the tests index by Method.
enum Method { SL, SOYD, DB };
void (*const kKeys[])() = {Calculator::Key4223, Calculator::Key4224, Calculator::Key4225};

struct Asset {
    double basis, salvage, life, factor;
};

class DepreciationTest : public EngineTest {
protected:
    // Registers as given, the year in X, two markers above it.
    void Setup(const Asset& a, double year) {
        Fin->PV = a.basis;
        Fin->FV = a.salvage;
        Fin->N = a.life;
        Fin->xI = a.factor;
        // LAST X is 0.25, and 22, 33 and 44 fill Y, Z and T, so each stack move can be seen.
        Stk = {0.25, year, 22, 33, 44};
    }
};

struct YearCase {
    const char* name;
    Method method;
    Asset asset;
    double year;
    double dep, rdv;
};

class DepreciationYear : public DepreciationTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(DepreciationYear, DepreciationAndRemainingValue) {
    const YearCase& c = GetParam();
    Setup(c.asset, c.year);
    // The key lifts the stack two places: the year goes to Z and 22 to T, while 33 and 44 are
    // lost. LAST X keeps its 0.25.
    kKeys[c.method]();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(Stk[1], c.dep, 1e-9);
    EXPECT_NEAR(Stk[2], c.rdv, 1e-9);
    EXPECT_EQ(Stk[3], c.year);
    EXPECT_EQ(Stk[4], 22);
    EXPECT_EQ(Stk[0], 0.25);
}

// The factor is a percentage: 200 over a 5-year life takes 40% of the book value each year.
constexpr Asset kAsset{1000, 100, 5, 200};
// SOYD weights for a 5.5-year life are 5.5, 4.5, … 0.5, summing to 18, so year 1 takes 900 × 5.5 /
// 18 = 275 and year 6 takes 25.
constexpr Asset kLife55{1000, 100, 5.5, 200};

// SL: (1000 - 100) / 5 = 180 a year. SOYD: weights sum to 15, so year 1 takes 900 × 5 / 15 = 300.
// DB: year 4 takes 0.4 of the book value 1000 × 0.6³ = 216, which is 86.4, leaving 129.6 - 100 =
// 29.6. Each SL amount is rounded to two decimals, and the remainder goes to the last year: 1000 /
// 3 gives 333.33, 333.33, then 333.34.
const YearCase kYearCases[] = {
    {"sl_first_year", SL, kAsset, 1, 180, 720},
    {"sl_last_year", SL, kAsset, 5, 180, 0},
    {"sl_after_the_life", SL, kAsset, 6, 0, 0},
    {"sl_year_far_beyond_any_integer", SL, kAsset, 1e300, 0, 0},
    {"soyd_first_year", SOYD, kAsset, 1, 300, 600},
    {"soyd_fourth_year", SOYD, kAsset, 4, 120, 60},
    {"soyd_last_year", SOYD, kAsset, 5, 60, 0},
    {"db_first_year", DB, kAsset, 1, 400, 500},
    {"db_fourth_year", DB, kAsset, 4, 86.4, 29.6},
    {"db_last_year_takes_the_rest", DB, kAsset, 5, 29.6, 0},
    {"soyd_fractional_life_first_year", SOYD, kLife55, 1, 275, 625},
    {"soyd_fractional_life_last_year", SOYD, kLife55, 6, 25, 0},
    {"soyd_fractional_life_after", SOYD, kLife55, 7, 0, 0},
    {"sl_fractional_life_regular_year", SL, kLife55, 5, 163.64, 81.8},
    {"sl_fractional_life_rest", SL, kLife55, 6, 81.8, 0},
    {"sl_rounding_first_year", SL, {1000, 0, 3, 0}, 1, 333.33, 666.67},
    {"sl_rounding_second_year", SL, {1000, 0, 3, 0}, 2, 333.33, 333.34},
    {"sl_rounding_rest_in_last_year", SL, {1000, 0, 3, 0}, 3, 333.34, 0},
    {"db_salvage_above_declining_first_year", DB, {1000, 900, 5, 200}, 1, 400, -300},
    {"db_salvage_above_declining_last_year", DB, {1000, 900, 5, 200}, 5, -770.4, 0},
    {"half_year_life_all_at_once", SOYD, {1000, 100, 0.5, 200}, 1, 900, 0},
    {"half_year_life_second_year", SL, {1000, 100, 0.5, 200}, 2, 0, 0},
    {"basis_equal_to_salvage", SL, {500, 500, 5, 200}, 1, 0, 0},
    {"longest_life_year_998", SL, {1000, 100, 999, 0}, 998, 0.9, 900 - 998 * 0.9},
};

INSTANTIATE_TEST_SUITE_P(Depreciation, DepreciationYear, ::testing::ValuesIn(kYearCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    Method method;
    Asset asset;
    double year;
    const char* title;
    const char* detail;
};

class DepreciationRefused : public DepreciationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DepreciationRefused, EndsTheEntryAndKeepsTheStack) {
    const Refusal& c = GetParam();
    Setup(c.asset, 0);
    Calculator::bLift = false;
    // The year arrives as a typed entry, negative ones followed by "c". A refusal must therefore
    // also end the entry, while X keeps what was typed.
    Type(NumText::Invariant(std::fabs(c.year)));
    if (c.year < 0) Type("c");
    const auto before = Stk;
    kKeys[c.method]();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.detail);
    EXPECT_EQ(Stk, before);
    EXPECT_FALSE(Calculator::bEdit);
}

const char* const kYearDetail = "'Yr#' should be an Integer > 0";

// Range checks on the inputs share the 'Depreciation' title. Failures during the yearly
// calculation itself, such as year 999 of a 999-year life or a 1e300 balance, carry a shorter
// title.
const Refusal kRefusals[] = {
    {"fractional_year", SL, kAsset, 2.5, "ERROR: 'SL' Depreciation calculation", kYearDetail},
    {"year_zero", SOYD, kAsset, 0, "ERROR: 'SOYD' Depreciation calculation", kYearDetail},
    {"negative_year", DB, kAsset, -1, "ERROR: 'DB' Depreciation calculation", kYearDetail},
    {"basis_below_salvage", SL, {100, 200, 5, 0}, 1, "ERROR: 'SL' Depreciation calculation",
     "'Basis' should be > 'Salv'"},
    {"negative_salvage", SL, {100, -1, 5, 0}, 1, "ERROR: 'SL' Depreciation calculation", "'Salv' should be \u2265 0.0"},
    {"no_life", SOYD, {1000, 100, 0, 0}, 1, "ERROR: 'SOYD' Depreciation calculation", "Useful 'Life' should > 0"},
    {"life_too_long", SL, {1000, 100, 1000, 0}, 1, "ERROR: 'SL' Depreciation calculation",
     "Useful 'Life' Overflow. 'n' > allowed size (999)"},
    // Every check runs: the detail is the last failing one's.
    {"last_failing_check_reported", SL, {0, 0, 0, 0}, 1, "ERROR: 'SL' Depreciation calculation",
     "'Basis' should be > 0.0"},
    {"longest_life_year_999", SL, {1000, 100, 999, 0}, 999, "ERROR: 'SL' calculation",
     "To long calculation. Review data"},
    {"declining_balance_overflow", DB, {1e300, 0, 900, 1e300}, 300, "ERROR: 'DB' calculation",
     "Result out of range. Review data"},
};

INSTANTIATE_TEST_SUITE_P(Depreciation, DepreciationRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepreciationTest, StackAndTapeWhateverTheLiftAndEntryMode) {
    // The stack and tape results must be the same in RPN and algebraic entry, with lift off and
    // the year typed.
    for (bool alg : {false, true}) {
        SCOPED_TRACE(alg ? "ALG" : "RPN");
        port.Clear();
        Settings_Vars::bALG = alg;
        Global_Variables::bPrint = true;
        Setup(kAsset, 0);
        Calculator::bLift = false;
        Type("4");
        const double lastX = Stk[0];
        Calculator::Key4225();
        ASSERT_FALSE(Global_Variables::bError);
        EXPECT_EQ(Stk[0], lastX);
        EXPECT_NEAR(Stk[1], 86.4, 1e-9);
        EXPECT_NEAR(Stk[2], 29.6, 1e-9);
        EXPECT_EQ(Stk[3], 4);
        EXPECT_EQ(Stk[4], 22);
        // The typed year is printed first, then a header, the remaining value and the
        // depreciation.
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 4.00"},
                                                   {"Depreciation [ DB ]", ""},
                                                   {"RDV =", " 29.60"},
                                                   {"[ DB ] =", " 86.40"}}));
        // The registers are only read: the next year is one more key away.
        EXPECT_EQ(Fin->PV, 1000);
        EXPECT_EQ(Fin->N, 5);
    }
}

TEST_F(DepreciationTest, SchedulesCoverTheWholeYears) {
    // The schedule is built straight on the brain's fields rather than from the registers.
    DprcBrain brain;
    brain.xBasis = 1000;
    brain.xSalv = 100;
    brain.iLife = 5;
    brain.iYear = 1;
    brain.xFact = 200;
    brain.List_DB();
    // One header row plus one row per year of the 5-year life. RBV is the book value left, which
    // ends at the 100 salvage.
    ASSERT_EQ(brain.depList.size(), 6u);
    EXPECT_EQ(brain.depList[0], "Year\tDEP\tRDV\tRBV");
    EXPECT_EQ(brain.depList[1], "1\t 400.00\t 500.00\t 600.00");
    EXPECT_EQ(brain.depList[5], "5\t 29.60\t 0.00\t 100.00");
    brain.iYear = 0;  // the schedules still want a valid year
    brain.List_SL();
    EXPECT_TRUE(brain.depList.empty());
}

}  // namespace
