/*
 * Tests the g DATE key (Key4316), the g ∆DYS key (Key4326) and the DateBrain month steps and day
 * bases they rest on. Each test seeds the stack with SetStack, picks a layout in
 * Settings_Vars::fDate, presses the key function, then checks the stack, the display line, the
 * tape rows kept by port and the error globals. Tables of accepted and refused dates drive
 * parameterized suites. The ∆DYS and clock-change checks run once per time zone, with TZ set
 * before and restored after each test. The algebraic-mode tests show that a pending operation
 * finishes before a date key runs.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/Algebraic.h"
#include "finance/DateBrain.h"
#include "finance/DateKeys.h"
#include "tests/core/TestSupport.h"

namespace {

using Calculator::Stk;

// The stack as given, with the next typed number replacing X.
void SetStack(double t, double z, double y, double x) {
    // Slot 0 is LAST X, slots 1 to 4 are X, Y, Z and T; the 0.5 marks LAST X so a test can see
    // whether a key replaced it.
    Stk = {0.5, x, y, z, t};
    // With lift off, Type overwrites X instead of pushing it, so SetStack(0, 0, y, 0) followed by
    // Type("77") gives Y = y and X = 77.
    Calculator::bLift = false;
}

// ---- g DATE -------------------------------------------------------------

struct DateCase {
    const char* name;
    const char* format;
    double start;  // Y
    double days;   // X
    double result;  // new X
    // Expected display and tape text, "MM,DD,YYYY d" in M.DY, where the last digit is the weekday:
    // 03,12,2025 was a Wednesday and shows 3.
    const char* text;
};

class DatePlusDays : public EngineTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DatePlusDays, MovesTheDateAndShowsItsText) {
    const DateCase& c = GetParam();
    Settings_Vars::fDate = c.format;
    Global_Variables::bPrint = true;
    SetStack(4, 3, c.start, c.days);
    // The key takes Y and X and drops the stack: Y receives old Z, and T is copied down while also
    // staying in T.
    Calculator::Key4316();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    // Date numbers such as 3.122025 are not exact in binary, so the result is compared with a
    // tolerance.
    EXPECT_NEAR(Stk[1], c.result, 1e-12);
    EXPECT_EQ(Stk[2], 3);  // old Z
    EXPECT_EQ(Stk[3], 4);  // old T
    EXPECT_EQ(Stk[4], 4);
    EXPECT_EQ(Stk[0], c.days);  // LAST X in RPN
    EXPECT_EQ(Calculator::dspLine, c.text);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ DATE ] =", c.text}}));
    // The date number written back reads as the date that was shown.
    DateBrain back(Stk[1]);
    ASSERT_TRUE(back.HasDate());
    EXPECT_EQ(back.DateText(), c.text);
}

// Worked case: 12.252024 is 25 Dec 2024. Six days reach 31 Dec, 31 more reach 31 Jan, 28 more
// reach 28 Feb (65 days), and 12 more give 12 Mar 2025 = 77. The day count is cut toward zero, so
// 77.9 and -77.9 act as 77 and -77. In "1.012", the digits after the point are padded to 012000,
// which gives day 01 and year 2000.
const DateCase kDateCases[] = {
    {"forward_77_days", "M.DY", 12.252024, 77, 3.122025, "03,12,2025 3"},
    {"fraction_of_a_day_dropped", "M.DY", 12.252024, 77.9, 3.122025, "03,12,2025 3"},
    {"back_77_days", "M.DY", 12.252024, -77, 10.092024, "10,09,2024 3"},
    {"back_fraction_toward_zero", "M.DY", 12.252024, -77.9, 10.092024, "10,09,2024 3"},
    {"day_month_year", "D.MY", 25.122024, 77, 12.032025, "12,03,2025 3"},
    {"year_month_day", "Y.MD", 2024.1225, 77, 2025.0312, "2025,03,12 3"},
    {"unknown_format_reads_as_mdy", "bogus", 12.252024, 77, 3.122025, "03,12,2025 3"},
    // A settings file may give the format in any case; it is kept as given.
    {"day_month_year_lower_case", "d.my", 25.122024, 77, 12.032025, "12,03,2025 3"},
    {"year_month_day_mixed_case", "y.Md", 2024.1225, 77, 2025.0312, "2025,03,12 3"},
    {"short_number_filled_with_zeros", "M.DY", 1.012, 0, 1.012, "01,01,2000 6"},
    {"short_year_month_day", "Y.MD", 2025.0312, 0, 2025.0312, "2025,03,12 3"},
    {"extra_decimals_rounded_first", "M.DY", 12.2520241, 0, 12.252024, "12,25,2024 3"},
    {"leap_day", "M.DY", 2.282024, 1, 2.292024, "02,29,2024 4"},
    {"year_below_1000_keeps_four_digits", "M.DY", 7.050999, 0, 7.050999, "07,05,0999 5"},
    {"first_day_of_the_calendar", "M.DY", 1.020001, -1, 1.010001, "01,01,0001 1"},
    {"last_day_of_the_calendar", "D.MY", 30.129999, 1, 31.129999, "31,12,9999 5"},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Date, DatePlusDays, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedDate {
    const char* name;
    const char* format;
    double start;
    double days;
    const char* detail;
};

class DateRefused : public EngineTest, public ::testing::WithParamInterface<RefusedDate> {};

// A refused date must leave the whole stack unchanged, LAST X included, as well as the display
// text.
TEST_P(DateRefused, ChangesNothing) {
    const RefusedDate& c = GetParam();
    Settings_Vars::fDate = c.format;
    SetStack(4, 3, c.start, c.days);
    const auto before = Stk;
    Calculator::dspLine = "shown";
    Calculator::Key4316();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'DATE' calculation");
    EXPECT_EQ(Global_Variables::errMsg, c.detail);
    EXPECT_EQ(Stk, before);
    EXPECT_EQ(Calculator::dspLine, "shown");
}

const char* const kNoDate = "No date: the date number is 0";
const char* const kNotMDY = "Not a calendar date in the 'M.DY' format";
const char* const kOutOfRange = "Date out of range (years 0001 to 9999)";

// Invalid day, month or year values are reported against the layout. A valid date that moves past
// 0001 or 9999 gets the range message instead. -1e19 lies below the smallest 64-bit integer, so
// the day count has to be range-checked before conversion.
const RefusedDate kRefusedDates[] = {
    {"no_date", "M.DY", 0, 77, kNoDate},
    {"thirty_first_of_april", "M.DY", 4.312024, 1, kNotMDY},
    {"leap_day_of_a_common_year", "M.DY", 2.292023, 1, kNotMDY},
    {"month_13", "M.DY", 13.012024, 1, kNotMDY},
    {"day_0", "M.DY", 1.002024, 1, kNotMDY},
    {"year_0", "M.DY", 1.01, 1, kNotMDY},
    {"negative_month", "M.DY", -12.252024, 1, kNotMDY},
    {"fraction_only", "M.DY", 0.252024, 1, kNotMDY},
    {"huge_year_is_no_integer_overflow", "Y.MD", 1e300, 1, "Not a calendar date in the 'Y.MD' format"},
    {"year_beyond_9999", "Y.MD", 10000.0101, 1, "Not a calendar date in the 'Y.MD' format"},
    {"days_beyond_the_calendar", "M.DY", 12.319999, 1, kOutOfRange},
    {"days_before_the_calendar", "M.DY", 1.010001, -1, kOutOfRange},
    {"day_count_too_large_to_convert", "M.DY", 12.252024, 1e300, kOutOfRange},
    {"negative_day_count_too_large", "M.DY", 12.252024, -1e19, kOutOfRange},
};

INSTANTIATE_TEST_SUITE_P(Date, DateRefused, ::testing::ValuesIn(kRefusedDates),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- g ∆DYS, in several time zones ---------------------------------------

struct DaysCase {
    const char* name;
    double first;   // Y
    double second;  // X
    double actual;
    double days360;
};

// 360-day worked cases: 2.29 to 3.31 keeps the end day at 31 because the start day is below 30,
// giving 30 + (31 - 29) = 32. Going from 3.31 to 2.29, the start day 31 counts as 30, giving -30 +
// (29 - 30) = -31. Two centuries from 1900 give 200 × 365 + 49 leap days = 73049 actual days, and
// 200 × 360 = 72000.
const DaysCase kDaysCases[] = {
    {"end_of_month_to_end_of_month", 1.312024, 3.312024, 60, 60},
    {"end_of_month_reversed", 3.312024, 1.312024, -60, -60},
    {"end_day_31_after_a_start_below_30", 2.292024, 3.312024, 31, 32},
    {"reversed_start_31_counts_as_30", 3.312024, 2.292024, -31, -31},
    // Clocks move in March and October in most of these zones: a day is a day.
    {"across_spring_clock_change", 3.012024, 4.012024, 31, 30},
    {"across_autumn_clock_change", 10.012024, 11.012024, 31, 30},
    {"the_clock_change_day_itself", 3.302024, 3.312024, 1, 0},
    {"southern_clock_change", 4.062024, 4.082024, 2, 2},
    {"two_centuries", 1.011900, 1.012100, 73049, 72000},
    {"same_day", 7.042024, 7.042024, 0, 0},
};

// Runs the ∆DYS table and the DATE clock-change cases with TZ set to the parameter, so a local
// clock change cannot turn a day into 23 or 25 hours.
class DaysInZone : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::optional<std::string> savedTz;

    void SetUp() override {
        EngineTest::SetUp();
        // The getenv result is copied, because a later setenv may invalidate the pointer it
        // returned.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        setenv("TZ", GetParam(), 1);
        // tzset makes the C time functions read the new TZ value.
        tzset();
    }
    void TearDown() override {
        // The earlier TZ is put back, or removed if there was none, so later tests see the zone
        // they started with.
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        EngineTest::TearDown();
    }
};

TEST_P(DaysInZone, ActualAnd360Days) {
    for (const DaysCase& c : kDaysCases) {
        // The table is looped over rather than parameterized, so the trace names the failing case.
        SCOPED_TRACE(c.name);
        SetStack(4, 3, c.first, c.second);
        Calculator::Key4326();
        ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
        // X gets the actual day count and Y the 360-day count.
        EXPECT_EQ(Stk[1], c.actual);
        EXPECT_EQ(Stk[2], c.days360);
        EXPECT_EQ(Stk[3], 3);  // neither lift nor drop
        EXPECT_EQ(Stk[4], 4);
        // LAST X holds the second date, the X before the key.
        EXPECT_EQ(Stk[0], c.second);
    }
}

// Start dates sit just before March and October clock changes, so adding days has to step by
// calendar days.
TEST_P(DaysInZone, DatePlusDaysAcrossClockChanges) {
    const struct {
        double start, days, result;
    } cases[] = {{3.302024, 1, 3.312024}, {3.302024, 2, 4.012024}, {10.262024, 2, 10.282024}, {4.062024, 1, 4.072024}};
    for (const auto& c : cases) {
        SetStack(0, 0, c.start, c.days);
        Calculator::Key4316();
        ASSERT_FALSE(Global_Variables::bError);
        EXPECT_NEAR(Stk[1], c.result, 1e-12) << c.start << " + " << c.days;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DaysInZone,
                         ::testing::Values("UTC", "Europe/London", "Europe/Lisbon", "Europe/Dublin",
                                           "America/New_York", "Australia/Lord_Howe", "Pacific/Kiritimati",
                                           "Pacific/Pago_Pago"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // '/' in zone names is replaced.
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name;
                         });

TEST_F(EngineTest, DaysPrintsBothCountsAndFailsOnAMissingDate) {
    Global_Variables::bPrint = true;
    // X starts at 0 and lift is off, so the typed 3.312024 replaces it as a pending entry.
    SetStack(0, 0, 2.292024, 0);
    Type("3.312024");
    Calculator::Key4326();
    // The pending entry is printed first, then the 360-day count, then the 365-day count.
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 3.31"},
                                               {"[ \u2206DYS ]\u2083\u2086\u2080 =", " 32.00"},
                                               {"[ \u2206DYS ]\u2083\u2086\u2085 =", " 31.00"}}));

    // A zero date on either side must be refused without touching the stack.
    for (const auto& [first, second] : {std::pair{0.0, 3.312024}, std::pair{3.312024, 0.0}}) {
        SetStack(4, 3, first, second);
        const auto before = Stk;
        Calculator::Key4326();
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, "ERROR: '\u2206DYS' calculation");
        EXPECT_EQ(Stk, before);
        // Cleared so that the second pass proves the key set the error again.
        Global_Variables::bError = false;
    }
}

TEST_F(EngineTest, DatePrintsThePendingEntryFirst) {
    Global_Variables::bPrint = true;
    SetStack(0, 0, 12.252024, 0);
    Type("77");
    Calculator::Key4316();
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 77.00"}, {"[ DATE ] =", "03,12,2025 3"}}));
    // The key ends the digit entry after printing it.
    EXPECT_FALSE(Calculator::bEdit);
}

// ---- algebraic entry ------------------------------------------------------

TEST_F(EngineTest, AlgebraicEntryCompletesPendingOperationsAndKeepsLastX) {
    // The pending 3.302024 + .01 finishes as 3.312024 before ∆DYS counts the 60 days from
    // 1.312024. In algebraic mode the key keeps LAST X as it stood before the key.
    Settings_Vars::bALG = true;
    SetStack(0, 0, 1.312024, 0);
    Type("3.302024");
    Calculator::Algebraic("+");
    Type(".01");
    const double lastX = Stk[0];
    Calculator::Key4326();
    ASSERT_FALSE(Global_Variables::bError);
    EXPECT_EQ(X(), 60);
    EXPECT_EQ(Stk[0], lastX);
    EXPECT_FALSE(Calculator::bPending);

    // The same holds for DATE: 70 + 7 becomes 77 days added to 12.252024.
    SetStack(0, 0, 12.252024, 0);
    Type("70");
    Calculator::Algebraic("+");
    Type("7");
    const double lastX2 = Stk[0];
    Calculator::Key4316();
    EXPECT_NEAR(X(), 3.122025, 1e-12);
    EXPECT_EQ(Stk[0], lastX2);
}

// The failed 7 ÷ 0 stops the key before any date work, so the date stays in Y.
TEST_F(EngineTest, AlgebraicFailureStopsBeforeTheDates) {
    Settings_Vars::bALG = true;
    SetStack(0, 0, 12.252024, 0);
    Type("7");
    Calculator::Algebraic("\u00F7");
    Type("0");
    Calculator::Key4316();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Division Operation");
    EXPECT_EQ(Stk[2], 12.252024);
}

// ---- date formats -----------------------------------------------------------

TEST_F(EngineTest, FormatKeysSwitchTheLayoutWithoutConvertingRegisters) {
    // The layout keys only switch fDate, so 12.252024 in D.MY reads as day 12 of month 25 and is
    // refused.
    Global_Variables::bPrint = true;
    SetStack(0, 0, 12.252024, 1);
    Calculator::Key434();
    EXPECT_EQ(Settings_Vars::fDate, "D.MY");
    // Day 12 of month 25 is no date.
    Calculator::Key4316();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Stk[2], 12.252024);
    // Cleared by hand so that the check below sees only the second DATE press.
    Global_Variables::bError = false;

    Calculator::Key435();
    EXPECT_EQ(Settings_Vars::fDate, "M.DY");
    // The refused press left Y and X unchanged, so this press adds 1 day to 25 Dec.
    Calculator::Key4316();
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"Set [ DMY ] ", "DD.MMYYYY"},
                                               {"Set [ MDY ] ", "MM.DDYYYY"},
                                               {"[ DATE ] =", "12,26,2024 4"}}));
}

TEST_F(EngineTest, DaysReadTheFormatInAnyCase) {
    Settings_Vars::fDate = "d.my";
    // The inverse of the day_month_year case: 25 Dec 2024 to 12 Mar 2025 is 77 days.
    SetStack(0, 0, 25.122024, 12.032025);
    Calculator::Key4326();
    ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errMsg;
    EXPECT_EQ(Stk[1], 77);
}

// ---- month steps -----------------------------------------------------------

TEST_F(EngineTest, MonthStepsClampToTheLastDayOfTheMonth) {
    // The month count is cut toward zero (12.9 acts as 12). A day past the target month's end
    // becomes its last day: 31 Aug 2024 minus 6 months gives 29 Feb 2024 in a leap year and 28 Feb
    // 2023 otherwise.
    const struct {
        double start, months;
        const char* text;
    } cases[] = {
        {8.312024, -6, "02,29,2024 4"},  {8.312023, -6, "02,28,2023 2"}, {1.312024, 1, "02,29,2024 4"},
        {3.312024, 1, "04,30,2024 2"},   {5.152024, 12.9, "05,15,2025 4"}, {5.152024, -12.9, "05,15,2023 1"},
        {12.312024, 0, "12,31,2024 2"},
    };
    for (const auto& c : cases) {
        DateBrain d(c.start);
        EXPECT_EQ(d.AddMonths(c.months), c.text) << c.start << " " << c.months;
    }
    // Each step starts from the last result, so a clamped day stays clamped.
    DateBrain d(8.312024);
    // AddMonths changes d itself, so the next step starts from 29 Feb and gives 29 Aug 2023, not
    // 31 Aug.
    d.AddMonths(-6);
    EXPECT_EQ(d.AddMonths(-6), "08,29,2023 2");

    DateBrain edge(1.152000);
    // Each count leaves the 0001 to 9999 range (8000 years past 2000 reaches 10000). The step
    // returns empty text, raises the error and keeps the date.
    for (double months : {1e300, -200000.0, 8000 * 12.0}) {
        // Reset for each count so that each refusal is checked by itself.
        Global_Variables::bError = false;
        EXPECT_EQ(edge.AddMonths(months), "");
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(edge.DateText(), "01,15,2000 6");
    }
}

TEST_F(EngineTest, DayNumbersOnTheThreeBases) {
    DateBrain a(3.012024), b(3.012025);
    // Across a year containing 29 Feb, ACT and 365 both count 365 days, and 360 counts 12 × 30.
    EXPECT_EQ(b.DaysTotal("ACT") - a.DaysTotal("ACT"), 365);
    EXPECT_EQ(b.DaysTotal("365") - a.DaysTotal("365"), 365);
    EXPECT_EQ(b.DaysTotal("360") - a.DaysTotal("360"), 360);
    DateBrain c(2.282024), d(3.012024);
    EXPECT_EQ(d.DaysTotal("ACT") - c.DaysTotal("ACT"), 2);
    EXPECT_EQ(d.DaysTotal("365") - c.DaysTotal("365"), 1);  // no leap day on this basis
    // 28 Feb to 1 Mar 2024 is 2 actual days, 1 day when the leap day is skipped, and on 30-day
    // months (3 - 2) × 30 + (1 - 28) = 3.
    EXPECT_EQ(d.DaysTotal("360") - c.DaysTotal("360"), 3);
}

}  // namespace
