// Worked examples typed as a user types them, from the keys to the result:
// time value of money, amortization, bonds, dates, depreciation, storage
// registers, statistics and a program run.

#include <cmath>

#include "engine/Program.h"
#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

TEST_F(KeyTest, LoanPaymentSolved) {
    press("10 n 6 i 200000 PV PMT");
    EXPECT_NEAR(X(), -27173.591644076743, 1e-8);
    EXPECT_EQ(Fin->PMT, X());
    EXPECT_EQ(LastFn, "TVM");
    EXPECT_TRUE(port.alerts.empty());
}

TEST_F(KeyTest, PresentValueSolvedBackFromThePayment) {
    press("10 n 6 i 200000 PV PMT 0 PV PV");
    EXPECT_NEAR(X(), 200000, 1e-6);
}

TEST_F(KeyTest, NumberOfPeriodsRoundsUp) {
    press("6 i 200000 PV 27000 CHS PMT n");
    EXPECT_EQ(X(), 11);  // 10.05.. periods are 11 payments
}

TEST_F(KeyTest, TvmFailureShownAtTheRelease) {
    press("0 i 0 PMT n");
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0], "ERROR: 'N' calculation\nCan't calculate 'N' with 'i' = 0% & 'PMT' = 0.0");
    EXPECT_EQ(LastFn, "TVM");  // a second n tries again
}

TEST_F(KeyTest, AmortizeTheFirstYear) {
    press("30 g n 6 g i 100000 PV 0 FV PMT 12 f n");
    // Each month's interest is rounded to the two decimals shown.
    EXPECT_NEAR(X(), -5966.60, 1e-9);  // interest
    EXPECT_NEAR(Y(), -1228.00, 1e-9);  // principal
    EXPECT_NEAR(Fin->PV, 98772.00, 1e-9);
    EXPECT_EQ(Fin->N, 372);
}

TEST_F(KeyTest, BondPriceAndYield) {
    press("6 i 5 PMT 3.012024 ENTER 11.152030 f y^x");
    EXPECT_NEAR(X(), 94.53616, 5e-6);
    EXPECT_NEAR(Y(), 1.46978, 5e-6);
    press("95 PV 3.012024 ENTER 11.152030 f 1/x");
    EXPECT_NEAR(X(), 5.91236, 5e-6);
}

TEST_F(KeyTest, DatePlusDaysAndDaysBetween) {
    press("12.252024 ENTER 77 g CHS");
    EXPECT_NEAR(X(), 3.122025, 1e-12);
    EXPECT_EQ(dspLine, "03,12,2025 3");  // the release leaves the date text shown
    press("2.292024 ENTER 3.312024 g EEX");
    EXPECT_EQ(X(), 31);
    EXPECT_EQ(Y(), 32);
}

TEST_F(KeyTest, StatisticsMeansAndDeviations) {
    press("2 ENTER 1 Σ+ 4 ENTER 2 Σ+ 6 ENTER 3 Σ+");
    EXPECT_EQ(StoReg[1], 3);
    press("g 0");
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(Y(), 4);
    press("g .");
    EXPECT_NEAR(X(), 1, 1e-12);
    EXPECT_NEAR(Y(), 2, 1e-12);
}

TEST_F(KeyTest, StraightLineDepreciation) {
    press("1000 PV 100 FV 5 n 200 i 1 f %T");
    EXPECT_NEAR(X(), 180, 1e-9);
    EXPECT_NEAR(Y(), 720, 1e-9);
}

TEST_F(KeyTest, StorageAndRegisterArithmetic) {
    press("12.5 STO 3 2 STO × 3 4 STO . 3 RCL 3");
    EXPECT_EQ(X(), 25);
    EXPECT_EQ(StoReg[13], 4);
    press("RCL . 3");
    EXPECT_EQ(X(), 4);
    press("100 STO n 4 STO ÷ n RCL n");
    EXPECT_EQ(X(), 25);
}

TEST_F(KeyTest, RegisterOutOfRangeKeepsNothingPending) {
    // A digit key can only name registers 0 to 9; the point adds ten.
    press("7 STO . 9 RCL . 9");
    EXPECT_EQ(StoReg[19], 7);
    EXPECT_EQ(X(), 7);
    EXPECT_TRUE(port.alerts.empty());
}

TEST_F(KeyTest, MeanWithoutDataShownAtTheRelease) {
    press("g 0");
    EXPECT_EQ(port.alerts, std::vector<std::string>{"ERROR: Mean calculation\nDivision by 0. 'R\u2081' = 0.0"});
}

TEST_F(KeyTest, ArithmeticInBothEntryModes) {
    press("3 ENTER 4 + 5 ×");
    EXPECT_EQ(X(), 35);
    press("f EEX CLx 3 + 4 × 5 =");  // algebraic: strictly left to right
    EXPECT_EQ(X(), 35);
    press("3 + g STO 4 × 5 g RCL =");
    EXPECT_EQ(X(), 23);
    EXPECT_FALSE(bPending);
}

TEST_F(KeyTest, DivisionByZeroShownAndUndoneStepByStep) {
    press("7 ENTER 0 ÷");
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0], "ERROR: '\u00F7' operation\nDivision by 0.0");
    press("12 ENTER CLx g ÷");
    EXPECT_EQ(X(), 12);  // undo puts back the X that CLx cleared
}

TEST_F(KeyTest, ProgramRunOnTheValueInX) {
    // Doubles X and adds one; the empty line after it ends the run.
    press("f R/S 2 × 1 + f R/S 5 R/S");
    ASSERT_TRUE(bPrgRun);
    EXPECT_EQ(port.drawn.back(), kRunningText);
    for (int tick = 0; tick < 10 && bPrgRun; ++tick) RSTimer_Action();
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(X(), 11);
    press("R/S");  // from line 0 again
    for (int tick = 0; tick < 10 && bPrgRun; ++tick) RSTimer_Action();
    EXPECT_EQ(X(), 23);
}

}  // namespace
