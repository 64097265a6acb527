/*
 * Tests the bond PRICE and YTM keys and the BondBrain they drive. The BondTest fixture puts
 * settlement in Y and maturity in X (dates as M.DDYYYY) and loads the finance registers. Key4221
 * (price) or Key4222 (yield) is then pressed, and the test checks the stack, the registers and the
 * printed tape rows. Building a BondBrain directly checks the coupon walk, and checks that Yield
 * and Price invert each other. Refused presses must set the expected error title and leave the
 * stack and registers exactly as they were.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "finance/BondBrain.h"
#include "finance/BondKeys.h"
#include "tests/core/TestSupport.h"

namespace {

using Calculator::Fin;
using Calculator::Stk;

class BondTest : public EngineTest {
protected:
    // Settlement in Y, maturity in X, above them two markers.
    void Dates(double settlement, double maturity) {
        // Stk[0] is 0.25 and 33 and 44 sit above Y. Tests check that Stk[0] never changes and
        // watch where 33 and 44 end up, which shows how many levels the key pushed.
        Stk = {0.25, maturity, settlement, 33, 44};
        // Lift is cleared so every press starts from the same stack-lift state; the stack
        // positions expected below rely on it.
        Calculator::bLift = false;
    }
    void Registers(double pmt, double i, double pv = 0) {
        Fin->PMT = pmt;
        Fin->xI = i;
        Fin->PV = pv;
        // N and FV get values that no result matches. A success must overwrite them and a refusal
        // must leave them, which is what each kind of test checks.
        Fin->N = 7;
        Fin->FV = 8;
    }
};

// ---- the coupon walk --------------------------------------------------------

TEST_F(BondTest, WalkFindsTheCouponPeriodAroundSettlement) {
    const struct {
        const char* name;
        double settlement, maturity;
        double n, a, dsc;
        const char* lastCoupon;
    } cases[] = {
        {"seven_years", 3.012024, 11.152030, 14, 107, 75, "11,15,2023 3"},
        {"one_coupon_left", 9.012024, 11.152024, 1, 109, 75, "05,15,2024 3"},
        {"on_a_coupon_date", 5.152024, 11.152030, 13, 0, 184, "05,15,2024 3"},
        // The 31st steps back to the end of February and stays on the day it
        // reached from there on.
        {"maturity_on_the_31st", 3.012024, 8.312030, 13, 2, 180, "02,28,2024 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked case seven_years: settlement 1 Mar 2024, last coupon 15 Nov 2023. xA is 107 days
        // since that coupon and xDSC is 75 days to 15 May 2024. xN is 14, the semiannual coupons
        // from May 2024 through Nov 2030. dMatu has walked back to the last coupon before
        // settlement.
        BondBrain bond(6, 95, c.settlement, c.maturity, 5, 100, true, false);
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_EQ(bond.xN, c.n);
        EXPECT_EQ(bond.xA, c.a);
        EXPECT_EQ(bond.xDSC, c.dsc);
        EXPECT_EQ(bond.dMatu.DateText(), c.lastCoupon);
    }
}

TEST_F(BondTest, WalkOn360DaysAlwaysFindsAPeriod) {
    // 31 January and 1 February share a 30/360 day number.
    BondBrain bond(6, 95, 1.312024, 2.012024, 5, 100, true, true);
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(bond.xN, 1);
    EXPECT_GT(bond.xA + bond.xDSC, 0);
    EXPECT_TRUE(std::isfinite(bond.Price(6)));
}

// ---- f PRICE -------------------------------------------------------------------

struct PriceCase {
    const char* name;
    double settlement, maturity, pmt, i;
    double price, accrued, n;
};

class BondPrice : public BondTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BondPrice, PriceAccruedAndRegisters) {
    const PriceCase& c = GetParam();
    Dates(c.settlement, c.maturity);
    Registers(c.pmt, c.i);
    // PRICE pushes two results, price into X and accrued into Y. Old X and Y rise to Z and T, and
    // 33 and 44 drop off the top.
    Calculator::Key4221();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_NEAR(Stk[1], c.price, 5e-6);
    EXPECT_NEAR(Stk[2], c.accrued, 5e-6);
    EXPECT_EQ(Stk[3], c.maturity);  // old X
    EXPECT_EQ(Stk[4], c.settlement);  // old Y
    EXPECT_EQ(Stk[0], 0.25);
    // N is the fraction of the period left to the next coupon, xDSC over the period length.
    // Example: 75/182 = 0.41209. Accrued interest follows from the same days: 2.5 × 107/182 =
    // 1.46978.
    EXPECT_NEAR(Fin->N, c.n, 5e-6);
    EXPECT_EQ(Fin->PV, Stk[1]);
    // FV holds redemption plus the final half-year coupon, e.g. 100 + 5/2 = 102.5.
    EXPECT_EQ(Fin->FV, 100 + c.pmt / 2);
    EXPECT_EQ(Fin->xI, c.i);
}

const PriceCase kPriceCases[] = {
    {"seven_years", 3.012024, 11.152030, 5, 6, 94.53616, 1.46978, 0.41209},
    {"one_coupon_left", 9.012024, 11.152024, 5, 6, 99.78077, 1.48098, 75.0 / 184},
    {"on_a_coupon_date", 5.152024, 11.152030, 5, 6, 94.68252, 0, 1},
    {"zero_coupon", 3.012024, 11.152030, 0, 6, 67.27071, 0, 0.41209},
};

INSTANTIATE_TEST_SUITE_P(Bond, BondPrice, ::testing::ValuesIn(kPriceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BondTest, PricePrintsItsRows) {
    Global_Variables::bPrint = true;
    Dates(3.012024, 0);
    // Maturity is keyed in as an open entry, so the first tape row is that pending entry, printed
    // before the PRICE rows.
    Type("11.15203");
    Registers(5, 6);
    Calculator::Key4221();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 11.15"},
                                               {"Bond [ PRICE ]", ""},
                                               {"Accrued =", " 1.47"},
                                               {"[ PRICE ] =", " 94.54"}}));
}

TEST_F(BondTest, PriceJustAboveMinus100PercentIsLargeButValid) {
    Dates(3.012024, 11.152030);
    // The failure table shows that -200 already counts as -100%, so i is halved per period. With
    // -199, 14 periods each multiply by about 200, which gives a huge but finite price.
    Registers(5, -199);
    Calculator::Key4221();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_GT(Stk[1], 1e29);
    EXPECT_TRUE(std::isfinite(Stk[1]));
}

// ---- f YTM ----------------------------------------------------------------------

TEST_F(BondTest, YieldFromAnyFirstGuess) {
    for (double guess : {6.0, 0.0, -150.0, 40.0}) {
        SCOPED_TRACE(guess);
        Dates(3.012024, 11.152030);
        Registers(5, guess, 95);
        // YTM pushes one result. Old X, Y and Z move up one level, and every first guess must land
        // on the same yield.
        Calculator::Key4222();
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        EXPECT_NEAR(Stk[1], 5.91236, 5e-6);
        EXPECT_EQ(Stk[2], 11.152030);  // old X
        EXPECT_EQ(Stk[3], 3.012024);   // old Y
        EXPECT_EQ(Stk[4], 33);         // old Z
        EXPECT_EQ(Stk[0], 0.25);
        EXPECT_EQ(Fin->xI, Stk[1]);
        EXPECT_NEAR(Fin->N, 0.41209, 5e-6);
        EXPECT_EQ(Fin->FV, 102.5);
        EXPECT_EQ(Fin->PV, 95);
    }
}

// The convergence check must not refuse a yield that exists, from any first
// guess. With several coupons left every price above minus the accrued
// interest has one; with one left the price stays below about 173.
TEST_F(BondTest, YieldRoundTripsThroughPrice) {
    const struct {
        double settlement, maturity, pmt, highestPrice;
    } bonds[] = {{3.012024, 11.152030, 5, 1e6},
                 {9.012024, 11.152024, 5, 150},
                 {1.152024, 1.152054, 12, 1e6},
                 {3.012024, 11.152030, 0, 1e6}};
    for (const auto& b : bonds) {
        for (double price : {0.5, 1.0, 20.0, 95.0, 100.0, 140.0, 1000.0, 1e6}) {
            // With one coupon left, prices above roughly 173 have no yield, so that bond stops at
            // 150.
            if (price > b.highestPrice) continue;
            for (double guess : {-150.0, 0.0, 6.0, 500.0}) {
                SCOPED_TRACE(testing::Message() << b.maturity << " price " << price << " guess " << guess);
                BondBrain bond(guess, price, b.settlement, b.maturity, b.pmt, 100, true, false);
                const double y = bond.Yield();
                ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
                // The tolerance scales with the price, so a price of 1e6 is held to the same
                // relative accuracy as a price of 1.
                EXPECT_NEAR(bond.Price(y), price, 1e-9 * std::max(1.0, price));
            }
        }
    }
}

TEST_F(BondTest, YieldAfterPriceReturnsTheYieldExactly) {
    Dates(3.012024, 11.152030);
    Registers(5, 6);
    // PRICE leaves the price in PV and 6 in i. Redoing the dates makes YTM read them back, and it
    // must reproduce 6 exactly.
    Calculator::Key4221();
    ASSERT_FALSE(Global_Variables::bError);
    // PRICE consumed the dates from the stack, so they are placed again.
    Dates(3.012024, 11.152030);
    Calculator::Key4222();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(Stk[1], 6);
}

TEST_F(BondTest, YieldPrintsOneRow) {
    Global_Variables::bPrint = true;
    Dates(3.012024, 11.152030);
    Registers(5, 6, 95);
    Calculator::Key4222();
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"Bond [ YTM ]", ""}, {"[ YTM ] =", " 5.91"}}));
}

// ---- failures ----------------------------------------------------------------

struct BondFailure {
    const char* name;
    bool yield;  // f YTM, else f PRICE
    double settlement, maturity, pmt, i, pv;
    const char* title;
    const char* detail;  // nullptr: any detail
};

class BondRefused : public BondTest, public ::testing::WithParamInterface<BondFailure> {};

TEST_P(BondRefused, ChangesNeitherStackNorRegisters) {
    const BondFailure& c = GetParam();
    Dates(c.settlement, c.maturity);
    Registers(c.pmt, c.i, c.pv);
    // The stack and registers are captured before the press so a refusal can be shown to change
    // neither.
    const auto stack = Stk;
    const TvmBrain registers = *Fin;
    if (c.yield)
        Calculator::Key4222();
    else
        Calculator::Key4221();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, c.title);
    // A null detail means only the title is checked.
    if (c.detail) {
        EXPECT_EQ(Global_Variables::errMsg, c.detail);
    }
    EXPECT_EQ(Stk, stack);
    EXPECT_EQ(Fin->N, registers.N);
    EXPECT_EQ(Fin->xI, registers.xI);
    EXPECT_EQ(Fin->PV, registers.PV);
    EXPECT_EQ(Fin->FV, registers.FV);
}

const char* const kDatesOrder = "Maturity Date can't be before of Settlement Date";
const char* const kBelow100 = "Yield can't be \u2264 -100%";

// The yield_refused_settlement case uses 2.302024, a 30 February, which the settlement check
// refuses. In coupons_before_the_calendar, walking back a coupon from year 0001 falls below the
// allowed range.
const BondFailure kBondFailures[] = {
    {"price_no_settlement", false, 0, 11.152030, 5, 6, 0, "ERROR: Bond Settlement date", nullptr},
    {"price_no_maturity", false, 3.012024, 0, 5, 6, 0, "ERROR: Bond Maturity date", nullptr},
    {"yield_refused_settlement", true, 2.302024, 11.152030, 5, 6, 95, "ERROR: Bond Settlement date", nullptr},
    {"maturity_on_settlement", false, 3.012024, 3.012024, 5, 6, 0, "ERROR: Bond incompatible dates", kDatesOrder},
    {"maturity_before_settlement", true, 3.012024, 3.012023, 5, 6, 95, "ERROR: Bond incompatible dates",
     kDatesOrder},
    {"coupons_before_the_calendar", false, 1.010001, 11.150001, 5, 6, 0, "ERROR: Bond Settlement date",
     "Date out of range (years 0001 to 9999)"},
    {"price_at_minus_200", false, 3.012024, 11.152030, 5, -200, 0, "ERROR: 'PRICE' invalid argument", kBelow100},
    {"price_overflows", false, 1.012000, 1.012030, 5, -199.9999, 0, "ERROR: 'PRICE' invalid argument",
     "Price out of range"},
    {"price_with_a_huge_coupon", false, 3.012024, 11.152030, 1e308, 6, 0, "ERROR: 'PRICE' invalid argument",
     "Price out of range"},
    {"yield_first_guess_minus_200", true, 3.012024, 11.152030, 5, -200, 95, "ERROR: 'YTM' invalid argument",
     kBelow100},
    // No yield gives a clean price below minus the accrued interest: the
    // search must end and say so instead of returning an infinite yield.
    {"yield_of_a_negative_price", true, 3.012024, 11.152030, 5, 6, -10, "ERROR: 'YTM' invalid argument", nullptr},
    {"yield_of_a_negative_price_low_guess", true, 3.012024, 11.152030, 5, -150, -10,
     "ERROR: 'YTM' invalid argument", nullptr},
    {"yield_of_a_price_beyond_any_yield", true, 3.012024, 11.152030, 5, 6, 1e300, "ERROR: 'YTM' invalid argument",
     nullptr},
    {"yield_one_coupon_left_price_out_of_reach", true, 9.012024, 11.152024, 5, 6, 1000,
     "ERROR: 'YTM' invalid argument", nullptr},
    {"yield_first_guess_overflows", true, 1.012000, 1.012030, 5, -199.9999, 95, "ERROR: 'YTM' invalid argument",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Bond, BondRefused, ::testing::ValuesIn(kBondFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BondTest, ANonConvergingSearchSaysWhy) {
    // A price of -10 is below minus the accrued interest, so no yield reaches it. Construction
    // still succeeds, because only Yield() fails.
    BondBrain bond(6, -10, 3.012024, 11.152030, 5, 100, true, false);
    ASSERT_FALSE(Global_Variables::bError);
    const double y = bond.Yield();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_NE(Global_Variables::errMsg.find("No yield gives this price"), std::string::npos);
    // On failure Yield returns the first guess and leaves xYtm at that guess rather than at any
    // trial value.
    EXPECT_EQ(y, 6);
    EXPECT_EQ(bond.xYtm, 6);
}

}  // namespace
