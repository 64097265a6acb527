/*
 * Tests the statistics keys, called directly, against the six sums in StoReg[1] to StoReg[6]: n,
 * Σx, Σx², Σy, Σy², Σxy. So (1, 2), (2, 4), (3, 6) give 3, 6, 14, 12, 56, 28. The fixture turns
 * printing on and either puts a pair in X and Y before Σ+ or Σ−, or writes the sums directly.
 * Tests put 43 in LastFn where a g would be pending. The 49 that Σ+ leaves there makes the next Σ+
 * take X alone.
 */
#include "keys/StatsKeys.h"

#include <cmath>

#include "keys/StorageKeys.h"
#include "tests/core/KeyPress.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

class StatsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }

    // y ENTER x Σ+: both values in place and no x-only marker.
    static void AddPair(double x, double y) {
        Stk[2] = y;
        Stk[1] = x;
        // A 49 left by an earlier Σ+ would make this press add X alone and skip the y sums.
        LastFn = "";
        Key49();
    }
    // Key4349 is Σ−, taking the pair in X and Y back out of the sums.
    static void RemovePair(double x, double y) {
        Stk[2] = y;
        Stk[1] = x;
        LastFn = "43";  // g Σ+ from the keyboard finds g pending
        Key4349();
    }
    // The sums of the pairs (1, 2), (2, 4), (3, 6).
    static void ThreePairs() { StoReg[1] = 3, StoReg[2] = 6, StoReg[3] = 14, StoReg[4] = 12, StoReg[5] = 56, StoReg[6] = 28; }
    static std::array<double, 6> Sums() { return {StoReg[1], StoReg[2], StoReg[3], StoReg[4], StoReg[5], StoReg[6]}; }
};

TEST_F(StatsTest, SumPlusAccumulatesThePairs) {
    AddPair(1, 2);
    AddPair(2, 4);
    AddPair(3, 6);
    // Each Σ+ prints the new n, which also ends in X; lifting is left off.
    EXPECT_EQ(Sums(), (std::array<double, 6>{3, 6, 14, 12, 56, 28}));
    EXPECT_EQ(Stk[1], 3);
    EXPECT_EQ(Stk[0], 3);  // LAST X holds the x of the last pair
    EXPECT_EQ(LastFn, "49");
    EXPECT_FALSE(bLift);
    EXPECT_EQ(port.rows,
              (std::vector<TapeRow>{{"[ \u2211+ ]", " 1.00"}, {"[ \u2211+ ]", " 2.00"}, {"[ \u2211+ ]", " 3.00"}}));
}

// ---- Results from the sums of (1, 2), (2, 4), (3, 6) ----

struct ResultCase {
    const char* name;
    void (*key)();
    double x;  // X before the key
    double newX;
    double newY;
    std::vector<TapeRow> rows;
};

class Results : public StatsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Results, FromTheWorkedSums) {
    const ResultCase& c = GetParam();
    ThreePairs();
    Stk = {0, c.x, 0, 0, 0};
    LastFn = "43";
    c.key();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(Stk[1], c.newX, 1e-12);
    EXPECT_NEAR(Stk[2], c.newY, 1e-12);
    EXPECT_EQ(port.rows, c.rows);
    EXPECT_EQ(LastFn, "");
    EXPECT_TRUE(bLift);
}

// Means are 6/3 = 2 and 12/3 = 4. s is √((3·14 − 36)/6) = 1 and √((3·56 − 144)/6) = 2. The fit is
// y = 2x with r = 1, so x 4 gives y 8 and back. The weighted mean is Σxy/Σx = 28/6.
const ResultCase kResultCases[] = {
    {"means", Key430, 0, 2, 4, {{"[ Y-mean ] =", " 4.00"}, {"[ X-mean ] =", " 2.00"}}},
    {"deviations", Key4348, 0, 1, 2, {{"[ Y-std ] =", " 2.00"}, {"[ X-std ] =", " 1.00"}}},
    {"y_estimate", Key432, 4, 8, 1, {{"[ R\u00B2 ] =", " 1.00"}, {"[ Y-estimation ] =", " 8.00"}}},
    {"x_estimate", Key431, 8, 4, 1, {{"[ R\u00B2 ] =", " 1.00"}, {"[ X-estimation ] =", " 4.00"}}},
    {"weighted_mean", Key436, 0, 28.0 / 6.0, 0, {{"[ X,w ] =", " 4.67"}}},
};

INSTANTIATE_TEST_SUITE_P(Stats, Results, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, CorrelationOfAScatteredSeries) {
    AddPair(1, 1);
    AddPair(2, 3);
    AddPair(3, 2);
    // X 2 is the point estimated, and the estimate is 2 because the fitted line passes through the
    // means (2, 2).
    Stk[1] = 2;
    Key432();
    // Σx 6, Σx² 14, Σy 6, Σy² 14, Σxy 13: K 6, L 6, J 3, r = 0.5.
    EXPECT_DOUBLE_EQ(Stk[2], 0.5);
    EXPECT_DOUBLE_EQ(Stk[1], 2);
}

// r is J / √(K·L): a perfect line gives exactly 1 (or −1), where √K·√L
// would leave one bit too much; sums whose product leaves the double range
// take the two roots, and rounding never carries |r| past 1.
struct LineCase {
    const char* name;
    double scale;   // x = scale·k
    double slope;   // y = slope·x
    double tolerance;
};

class PerfectLine : public StatsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PerfectLine, CorrelationIsOneAndNeverBeyond) {
    const LineCase& c = GetParam();
    // At scale 1e100, K 6e200 times L 2.4e201 is near 1.4e402, past the double range. At 1e-90 the
    // product, near 1.4e-358, underflows to 0.
    for (double k : {1.0, 2.0, 3.0}) AddPair(c.scale * k, c.slope * c.scale * k);
    const double sign = c.slope < 0 ? -1.0 : 1.0;
    for (void (*key)() : {Key431, Key432}) {
        Stk[1] = c.scale;
        key();
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_NEAR(Stk[2], sign, c.tolerance);
        EXPECT_LE(std::fabs(Stk[2]), 1.0);
    }
}

const LineCase kLineCases[] = {
    {"rising", 1, 2, 0},
    {"falling", 1, -2, 0},
    {"huge_values_product_overflows", 1e100, 2, 1e-15},
    {"tiny_values_product_underflows", 1e-90, 2, 1e-15},
};

INSTANTIATE_TEST_SUITE_P(Stats, PerfectLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, OneLessCorrelationOfTheWorkedExampleIsZero) {
    ThreePairs();
    // The estimate at 4 leaves r in Y, and the exchanges and minus form 1 − r, which is exactly 0
    // only if r is exactly 1.
    KeyPress::press("4 g 2 x<>y 1 x<>y -");
    EXPECT_EQ(Stk[1], 0.0);
}

// ---- The x-only marker ----

TEST_F(StatsTest, MarkerMakesTheNextSumPlusTakeXAlone) {
    Stk[1] = 5;
    Stk[2] = 3;
    Key49();
    EXPECT_EQ(Sums(), (std::array<double, 6>{1, 5, 25, 3, 9, 15}));
    Type("7");  // replaces n without lifting; the marker survives the digit
    EXPECT_EQ(Stk[2], 3);
    EXPECT_EQ(LastFn, "49");
    // With the marker, 7 joins only the x sums: n 2, Σx 12, Σx² 25 + 49 = 74, while Σy, Σy², Σxy
    // stay 3, 9, 15.
    Key49();
    EXPECT_EQ(Sums(), (std::array<double, 6>{2, 12, 74, 3, 9, 15}));
}

TEST_F(StatsTest, SumRecallSetsTheMarkerToo) {
    ThreePairs();
    Key4549();
    // The recall leaves Σx 6 in X and sets the marker, so n becomes 4, Σx 12 and Σx² 14 + 36 = 50.
    Key49();
    EXPECT_EQ(Sums(), (std::array<double, 6>{4, 12, 50, 12, 56, 28}));
}

TEST_F(StatsTest, SumMinusOfAPairNeverAddedIsUndoneBySumPlus) {
    // Σ− on empty sums is not refused; it subtracts 1 and 2 into negative sums, and X shows n −1.
    RemovePair(1, 2);
    EXPECT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(Sums(), (std::array<double, 6>{-1, -1, -1, -2, -4, -2}));
    EXPECT_EQ(Stk[1], -1);
    AddPair(1, 2);
    EXPECT_EQ(Sums(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
}

TEST_F(StatsTest, SumMinusUndoesSumPlus) {
    AddPair(1, 2);
    Stk[0] = 0;
    RemovePair(1, 2);
    EXPECT_EQ(Sums(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stk[1], 0);
    EXPECT_EQ(Stk[0], 1);
    EXPECT_EQ(LastFn, "");  // no marker after Σ−
    EXPECT_FALSE(bLift);
    EXPECT_EQ(port.rows.back(), (TapeRow{"[ \u2211- ] =", " 0.00"}));
}

// ---- StatsRefusals ----

struct RefusalCase {
    const char* name;
    void (*key)();
    bool onePair;  // else empty sums
    const char* title;
    const char* message;
};

class StatsRefusals : public StatsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StatsRefusals, ReportAndChangeNoSum) {
    const RefusalCase& c = GetParam();
    // One pair gives n 1, so K = 1·4 − 2² = 0 and s lacks a second sample.
    if (c.onePair) AddPair(2, 5);
    const auto sums = Sums();
    Stk = {0, 1, 2, 3, 4};
    const auto stack = Stk;
    port.Clear();
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, c.message);
    EXPECT_EQ(Sums(), sums);
    EXPECT_EQ(Stk, stack);
    EXPECT_TRUE(port.rows.empty());
}

const char* const kKL = "[R\u2081\u2022\u2211x^2-(\u2211x)^2]\u2022[R\u2081\u2022\u2211y^2-(\u2211y)^2] \u2264 0";

const RefusalCase kRefusalCases[] = {
    {"mean_empty", Key430, false, "ERROR: Mean calculation", "Division by 0. 'R\u2081' = 0.0"},
    // All three tests fail on empty sums; the last message stands.
    {"x_estimate_empty", Key431, false, "ERROR: 'X,r' calculation", kKL},
    {"y_estimate_empty", Key432, false, "ERROR: 'Y,r' calculation", kKL},
    {"deviation_empty", Key4348, false, "ERROR: 's' calculation", "Insufficient number of data samples. 'R\u2081' < 2"},
    {"weighted_mean_empty", Key436, false, "ERROR: 'X,w' calculation", "\u2211x in R\u2082 = 0.0"},
    {"x_estimate_one_pair", Key431, true, "ERROR: 'X,r' calculation", kKL},
    {"y_estimate_one_pair", Key432, true, "ERROR: 'Y,r' calculation", kKL},
    {"deviation_one_pair", Key4348, true, "ERROR: 's' calculation", "Insufficient number of data samples. 'R\u2081' < 2"},
};

INSTANTIATE_TEST_SUITE_P(Stats, StatsRefusals, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused key keeps the entry open and the g that led to it pending, so
// the next key acts g-shifted.
class RefusalKeepsThePrefix : public StatsTest, public ::testing::WithParamInterface<void (*)()> {};

TEST_P(RefusalKeepsThePrefix, EntryStaysOpen) {
    Type("5");
    LastFn = "43";
    GetParam()();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(LastFn, "43");
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(editNum, "+5");
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}}));
}

// Key436 is absent because its refusal closes the entry and clears LastFn instead.
INSTANTIATE_TEST_SUITE_P(Stats, RefusalKeepsThePrefix, ::testing::Values(Key430, Key431, Key432, Key4348));

TEST_F(StatsTest, AfterARefusalTheNextDigitIsAGFunction) {
    KeyPress::press("5 g 0");  // no data: the mean refuses
    EXPECT_EQ(LastFn, "43");
    KeyPress::press("3");  // g 3: n! of the 5 still in X
    EXPECT_NEAR(Stk[1], 120, 1e-6);
    EXPECT_EQ(LastFn, "");
}

TEST_F(StatsTest, RefusedWeightedMeanEndsTheKey) {
    Type("5");
    LastFn = "43";
    Key436();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(Stk[1], 5);
}

TEST_F(StatsTest, RefusalLeavesTheMarkerForTheNextNumber) {
    Stk[1] = 4;
    Key49();  // one pair: s must refuse
    Key4348();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(LastFn, "49");
}

// ---- Values that differ only by rounding ----

TEST_F(StatsTest, EqualValuesHaveNoSpread) {
    // Exactly, K = 3·(3·1.7²) − 5.1² = 0, but doubles leave it negative. s must read that as no
    // spread, with y giving √((63 − 49)/6) = √(7/3).
    for (double y : {1.0, 2.0, 4.0}) AddPair(1.7, y);
    ASSERT_LT(StoReg[3] * StoReg[1] - StoReg[2] * StoReg[2], 0.0);  // the rounding left K below zero
    Key4348();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(Stk[1], 0);
    EXPECT_NEAR(Stk[2], std::sqrt(7.0 / 3.0), 1e-12);
}

struct DegenerateCase {
    const char* name;
    double x;  // every pair has this x
    void (*key)();
};

class DegenerateRegression : public StatsTest, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateRegression, EqualXValuesRefuseTheEstimates) {
    const DegenerateCase& c = GetParam();
    // Equal x values make K zero in exact arithmetic, so whatever rounding leaves, both estimates
    // must refuse.
    for (int i = 0; i < 7; ++i) AddPair(c.x, i);
    Stk[1] = 1;
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, kKL);
}

const DegenerateCase kDegenerateCases[] = {
    {"tenths_x", 0.1, Key431},  {"tenths_y", 0.1, Key432}, {"one_point_seven_x", 1.7, Key431},
    {"one_point_seven_y", 1.7, Key432}, {"large_x", 123456.789, Key431},
};

INSTANTIATE_TEST_SUITE_P(Stats, DegenerateRegression, ::testing::ValuesIn(kDegenerateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, UncorrelatedDecimalsRefuseWithTheSlopeMessage) {
    AddPair(1.1, 2.1);
    AddPair(1.2, 2.2);
    AddPair(1.3, 2.1);
    // Exactly, J = 3·7.68 − 3.6·6.4 = 0; the rounding rest must count as zero.
    ASSERT_NE(StoReg[6] * StoReg[1] - StoReg[4] * StoReg[2], 0.0);  // rounding left a rest in J
    Stk[1] = 1;
    Key432();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "R\u2081\u2022\u2211x\u2022y - \u2211x\u2022\u2211y = 0");
}

TEST_F(StatsTest, SmallButRealSpreadIsKept) {
    AddPair(1, 0);
    AddPair(1.000001, 0);
    // K = 2·(1 + 1.000001²) − 2.000001² = 1e-12, so s = √(1e-12/2) = 1e-6/√2.
    Key4348();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    // The sums themselves cost some digits here; what matters is that the
    // spread was not taken for rounding noise.
    EXPECT_NEAR(Stk[1], 0.000001 / std::sqrt(2.0), 1e-9);
}

// ---- Out of range ----

TEST_F(StatsTest, SumPlusRefusesASquareThatOverflows) {
    AddPair(1, 2);
    // Clears the first Σ+'s marker so this press adds a full pair, whose square 1e400 overflows.
    LastFn = "";
    const auto sums = Sums();
    Stk[1] = 1e200;
    Key49();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: '\u2211+' calculation");
    EXPECT_EQ(Global_Variables::errMsg, "Result out of range");
    EXPECT_EQ(Sums(), sums);
    EXPECT_EQ(Stk[1], 1e200);
}

struct RangeCase {
    const char* name;
    void (*key)();
    std::array<double, 6> sums;
    double x;
    const char* title;
};

class ResultOutOfRange : public StatsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ResultOutOfRange, RefusesInsteadOfAnInfinity) {
    const RangeCase& c = GetParam();
    for (size_t i = 0; i < 6; ++i) StoReg[i + 1] = c.sums[i];
    Stk = {0, c.x, 2, 3, 4};
    const auto stack = Stk;
    c.key();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    EXPECT_EQ(Global_Variables::errMsg, "Result out of range");
    EXPECT_EQ(Stk, stack);
}

// 1e300/1e-300 gives 1e600; 3·1e308 overflows in s; squaring 1e200 gives 1e400; on y = 2x, x 1e308
// would give y 2e308.
const RangeCase kRangeCases[] = {
    {"mean", Key430, {1e-300, 1e300, 1, 1, 1, 1}, 1, "ERROR: Mean calculation"},
    {"weighted_mean", Key436, {1, 1e-300, 1, 1, 1, 1e300}, 1, "ERROR: 'X,w' calculation"},
    {"deviation", Key4348, {3, 1, 1e308, 1, 2, 1}, 1, "ERROR: 's' calculation"},
    // An overflowing spread is out of range, not a failed sign test.
    {"estimate_sums", Key432, {3, 1e200, 1e300, 1, 2, 1e300}, 1, "ERROR: 'Y,r' calculation"},
    {"estimate_of_huge_x", Key432, {3, 6, 14, 12, 56, 28}, 1e308, "ERROR: 'Y,r' calculation"},
    {"estimate_of_huge_y", Key431, {3, 6, 14, 12, 56, 28}, -1e308, "ERROR: 'X,r' calculation"},
};

INSTANTIATE_TEST_SUITE_P(Stats, ResultOutOfRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stack movement ----

struct StackCase {
    const char* name;
    void (*key)();
    bool alg;
    bool lift;
    std::array<double, 5> stack;  // LAST X, X, Y, Z, T afterwards; X and Y only where the result is not exact
};

class StackMovement : public StatsTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackMovement, FromXYZT) {
    const StackCase& c = GetParam();
    ThreePairs();
    Settings_Vars::bALG = c.alg;
    Stk = {9, 4, 20, 30, 40};  // x = 4 keeps the estimates exact
    bLift = c.lift;
    c.key();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(Stk[0], c.stack[0]) << "LAST X";
    EXPECT_NEAR(Stk[1], c.stack[1], 1e-12) << "X";
    EXPECT_NEAR(Stk[2], c.stack[2], 1e-12) << "Y";
    EXPECT_EQ(Stk[3], c.stack[3]) << "Z";
    EXPECT_EQ(Stk[4], c.stack[4]) << "T";
}

const double kW = 28.0 / 6.0;

// With lifting on, the two means push old X 4 into Z; with it off, or in algebraic mode, they
// replace X. Estimates take X as input, so lifting makes no difference, and LAST X becomes 4 in
// RPN but stays 9 in algebraic mode. The single weighted mean pushes X into Y whenever lifting is
// on.
const StackCase kStackCases[] = {
    {"sum_plus", Key49, false, true, {4, 4, 20, 30, 40}},
    {"sum_plus_alg_keeps_last_x", Key49, true, true, {9, 4, 20, 30, 40}},
    {"means_lift_on", Key430, false, true, {9, 2, 4, 4, 20}},
    {"means_lift_off", Key430, false, false, {9, 2, 4, 20, 30}},
    {"means_alg", Key430, true, true, {9, 2, 4, 20, 30}},
    {"deviations_lift_on", Key4348, false, true, {9, 1, 2, 4, 20}},
    {"deviations_alg", Key4348, true, true, {9, 1, 2, 20, 30}},
    {"y_estimate", Key432, false, true, {4, 8, 1, 20, 30}},
    {"y_estimate_lift_off", Key432, false, false, {4, 8, 1, 20, 30}},
    {"x_estimate_alg_keeps_last_x", Key431, true, true, {9, 2, 1, 20, 30}},
    {"weighted_lift_on", Key436, false, true, {9, kW, 4, 20, 30}},
    {"weighted_lift_off", Key436, false, false, {9, kW, 20, 30, 40}},
    {"weighted_alg_lift_on", Key436, true, true, {9, kW, 4, 20, 30}},
};

INSTANTIATE_TEST_SUITE_P(Stats, StackMovement, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, RefusedMeanKeepsTheEntryAndPrintsIt) {
    Type("12");
    Key430();
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(editNum, "+12");
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 12.00"}}));
}

TEST_F(StatsTest, TitleOfTheEstimatesStandsAfterSuccess) {
    ThreePairs();
    Stk[1] = 4;
    // errTitle stays set after success; only bError marks a failure.
    Key432();
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'Y,r' calculation");
}

}  // namespace
