/*
 * Tests the RCL g keys. 12x recalls n ÷ 12 and 12÷ recalls i × 12, and neither changes the
 * registers. CFj recalls the cash flow register numbered by n and then counts n down by one. Nj
 * recalls the count of flow n without moving n. Refused indexes change nothing but end the entry.
 * How the stack moves depends on the entry mode and the lift flag. The IRR seed key searches for
 * the rate of return nearest the guess in X. Its refusals keep the entry open. Every key writes
 * its tape row into port.rows.
 */
#include "keys/RecallG.h"

#include <array>
#include <string>
#include <vector>

#include "tests/core/TestSupport.h"

namespace {

using namespace Calculator;

class RecallGTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global_Variables::bPrint = true;
    }

    void ExpectError(const std::string& title, const std::string& message) {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, title);
        EXPECT_EQ(Global_Variables::errMsg, message);
    }
};

TEST_F(RecallGTest, MonthlyValuesLeaveTheRegistersAlone) {
    Fin->N = 360;
    Fin->xI = 0.75;
    Key454311();
    // 360 ÷ 12 = 30.
    EXPECT_EQ(X(), 30);
    Key454312();
    // 0.75 × 12 = 9.
    EXPECT_EQ(X(), 9);
    EXPECT_EQ(Fin->N, 360);
    EXPECT_EQ(Fin->xI, 0.75);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] [ 12x ] =", " 30.00"}, {"[ RCL ] [ 12\u00F7 ] =", " 9.00"}}));
}

TEST_F(RecallGTest, MonthlyRateBeyondADoubleFails) {
    // 1e308 × 12 is beyond a double, so the key fails and X keeps 5.
    Fin->xI = 1e308;
    Stk[1] = 5;
    Key454312();
    ExpectError("ERROR: 'RCL12\u00F7' operation", "Result out of range");
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(port.rows.empty());
}

TEST_F(RecallGTest, CfjWalksBackToCfo) {
    StoReg[0] = -100;
    StoReg[1] = 40;
    StoReg[2] = 500;
    Fin->N = 2;
    const double expected[] = {500, 40, -100};
    // Starting from n = 2, the presses read R2, R1 and R0 as 500, 40 and −100, and leave n at 1, 0
    // and −1.
    for (int press = 0; press < 3; ++press) {
        Key454314();
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_EQ(X(), expected[press]);
        EXPECT_EQ(Fin->N, 1 - press);
    }
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] CFj[ 02 ] =", " 500.00"},
                                               {"[ RCL ] CFj[ 01 ] =", " 40.00"},
                                               {"[ RCL ] CFj[ 00 ] =", "-100.00"}}));
    // The walk has gone past CFo.
    port.Clear();
    // With n already at −1, the press is refused, n stays −1 and no row is written.
    Key454314();
    ExpectError("ERROR:'CFj' invalid argument", "Negative Cash Flow Index. 'n' < 0");
    EXPECT_EQ(Fin->N, -1);
    EXPECT_TRUE(port.rows.empty());
}

TEST_F(RecallGTest, NjRecallsTheCountOfFlowN) {
    Nj[3] = 4;
    Fin->N = 3;
    Key454315();
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Fin->N, 3);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RCL ] Nj[ 03 ] =", " 4.00"}}));
}

struct IndexRefusal {
    const char* name;
    void (*key)();
    double n;
    const char* title;
    const char* message;
};

// As these cases show, 99.5 reports an overflow rather than a fraction, and −0.5 reports a
// fraction rather than a negative index.
const IndexRefusal kIndexRefusals[] = {
    {"cfj_fraction", Key454314, 2.5, "ERROR:'CFj' invalid argument", "Non-integer Cash Flow Index 'n'"},
    {"cfj_100", Key454314, 100, "ERROR:'CFj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"cfj_99_5", Key454314, 99.5, "ERROR:'CFj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"cfj_minus_half", Key454314, -0.5, "ERROR:'CFj' invalid argument", "Non-integer Cash Flow Index 'n'"},
    {"nj_huge", Key454315, 1e300, "ERROR:'Nj' invalid argument", "Cash Flow Index Overflow. 'n' > 99."},
    {"nj_negative", Key454315, -4, "ERROR:'Nj' invalid argument", "Negative Cash Flow Index. 'n' < 0"},
};

class RecallGIndexRefusal : public RecallGTest, public ::testing::WithParamInterface<IndexRefusal> {};

TEST_P(RecallGIndexRefusal, ChangesNothingButTheEntry) {
    const IndexRefusal& c = GetParam();
    Fin->N = c.n;
    // The typed 7 leaves an entry open. The refusal ends it, and the only row is the number alone.
    Type("7");
    const auto stack = Stk;
    c.key();
    ExpectError(c.title, c.message);
    EXPECT_EQ(Fin->N, c.n);
    EXPECT_EQ(Stk, stack);
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 7.00"}}));
}

INSTANTIATE_TEST_SUITE_P(RecallG, RecallGIndexRefusal, ::testing::ValuesIn(kIndexRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Lifting: by the entry mode alone ----

struct LiftCase {
    const char* name;
    bool alg;
    bool lift;
    // Before the key runs, the stack is LAST X 0, X 1, Y 2, Z 3 and T 4, and 12x puts 24 ÷ 12 = 2
    // into X. In RPN with lift set, X moves to Y and T is lost. In the other two cases, 2 replaces
    // X and the stack stays put.
    std::array<double, 5> after;  // 12x with n = 24 from {0, 1, 2, 3, 4}
};

const LiftCase kLiftCases[] = {
    {"rpn_lift", false, true, {0, 2, 1, 2, 3}},
    {"rpn_after_enter", false, false, {0, 2, 2, 3, 4}},
    {"alg_lift_set", true, true, {0, 2, 2, 3, 4}},
};

class RecallGLift : public RecallGTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(RecallGLift, MovesTheStack) {
    const LiftCase& c = GetParam();
    Settings_Vars::bALG = c.alg;
    Stk = {0, 1, 2, 3, 4};
    bLift = c.lift;
    Fin->N = 24;
    Key454311();
    EXPECT_EQ(Stk, c.after);
}

INSTANTIATE_TEST_SUITE_P(RecallG, RecallGLift, ::testing::ValuesIn(kLiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- RCL g R/S: the rate of return from a guess ----

struct SeedCase {
    const char* name;
    double guess;
    double rate;
};

// -1000, 3600, -4310, 1716 has the rates 10 %, 20 % and 30 %; the guess picks one.
const SeedCase kSeeds[] = {
    {"from_0", 0, 10},
    {"from_18", 18, 20},
    {"from_28", 28, 30},
    {"from_100", 100, 30},
};

class IrrSeed : public RecallGTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(IrrSeed, FindsTheRootNearTheGuess) {
    const SeedCase& c = GetParam();
    StoReg[0] = -1000;
    StoReg[1] = 3600;
    StoReg[2] = -4310;
    StoReg[3] = 1716;
    Fin->N = 3;
    // The guess sits in X. After the search, X holds the rate, the guess has lifted into Y and 5
    // into Z, and i holds the same rate.
    Stk = {0, c.guess, 5, 6, 7};
    Key454331();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(X(), c.rate, 1e-8);
    EXPECT_EQ(Fin->xI, X());
    EXPECT_EQ(Stk[2], c.guess);
    EXPECT_EQ(Stk[3], 5);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ IRR seed ]", ""}}));
}

INSTANTIATE_TEST_SUITE_P(RecallG, IrrSeed, ::testing::ValuesIn(kSeeds),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeedRefusal {
    const char* name;
    double n;
    const char* guess;  // typed
    const char* title;
    const char* message;
};

const SeedRefusal kSeedRefusals[] = {
    // Refused before the search starts: the key's own title.
    {"cfo_alone", 0, "10", "ERROR: 'IRR seed' calculation", "Illegal 'n'. Must be an integer in range 1...99"},
    {"guess_minus_100", 1, "100c", "ERROR: 'IRR seed' calculation", "Interest rate \u2264 -100%"},
    // Failures of the search carry the present value's title.
    {"guess_too_large", 1, "1e17", "ERROR: 'NPV' calculation",
     "Can't Calculate the IRR%.\\nThe solution is a discontinuity."},
};

class IrrSeedRefusal : public RecallGTest, public ::testing::WithParamInterface<SeedRefusal> {};

TEST_P(IrrSeedRefusal, LeavesEvenTheEntryOpen) {
    const SeedRefusal& c = GetParam();
    StoReg[0] = -100;
    StoReg[1] = 110;
    Fin->N = c.n;
    Fin->xI = 3;
    // An earlier title is planted, so the check sees that the refusal writes its own title.
    Global_Variables::errTitle = "ERROR: something earlier";
    Type(c.guess);
    const auto stack = Stk;
    const std::string display = dspLine;
    // The rows left by typing are cleared, so the one row counted comes from the key press.
    port.Clear();
    Key454331();
    ExpectError(c.title, c.message);
    EXPECT_EQ(Stk, stack);
    EXPECT_EQ(Fin->xI, 3);
    // Unlike the CFj and Nj refusals, the entry stays open and the display is unchanged.
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(dspLine, display);
    EXPECT_EQ(port.rows.size(), 1u);  // the pending-entry row alone
}

INSTANTIATE_TEST_SUITE_P(RecallG, IrrSeedRefusal, ::testing::ValuesIn(kSeedRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecallGTest, GuessRoundedOntoMinus100EndsTheSearch) {
    // Rounded to 10 decimals the first point is -100 %; no trial may go
    // there, and the search ends (here without a rate) instead of looping.
    StoReg[0] = -100;
    StoReg[1] = 110;
    Fin->N = 1;
    Stk[1] = -99.99999999999;
    Key454331();
    EXPECT_TRUE(Global_Variables::bError);
    // X keeps the guess and i reads 0, so no rate was stored.
    EXPECT_EQ(X(), -99.99999999999);
    EXPECT_EQ(Fin->xI, 0);
}

}  // namespace
