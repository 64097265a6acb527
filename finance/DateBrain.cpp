/*
 * Reads a date number into a chrono year_month_day, moves and compares the date, and writes it
 * back as a number or as text. The layout setting is read anew on every call, so a held date is
 * written in whatever format is current, not the one it was read in. Every path that stores a date
 * goes through Hold, which accepts only valid days of years 1 to 9999 and leaves the held date
 * untouched when it refuses. Errors set bError and errMsg only; the calling key chooses the title.
 */
#include "finance/DateBrain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"

using namespace std::chrono;

namespace {

// The order MDY, DMY, YMD is also the order of the format names in the constructor's refusal
// message.
enum class Layout { MDY, DMY, YMD };

// Anything but the two other formats reads as M.DY, so a damaged setting
// still gives dates.
Layout CurrentLayout() {
    if (Settings_Vars::SameText(Settings_Vars::fDate, "D.MY")) return Layout::DMY;
    if (Settings_Vars::SameText(Settings_Vars::fDate, "Y.MD")) return Layout::YMD;
    return Layout::MDY;
}

// Sets only the flag and the detail; errTitle stays whatever the key wrote before.
void Refuse(const std::string& detail) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = detail;
}

const char* const kOutOfRange = "Date out of range (years 0001 to 9999)";

// A field read from digits, or nothing when it cannot be a whole number in
// [lo, hi]: the integer part of a date number may have any length.
std::optional<int> Field(const std::string& digits, bool negative, int lo, int hi) {
    // Empty digits read as 0 and so fail, because every lower bound is at least 1; the sign is
    // applied before truncation, so a negative leading field also falls below its range.
    double v = digits.empty() ? 0.0 : NumText::Val(digits);
    if (negative) v = -v;
    v = std::trunc(v);
    if (!Global_Methods::InRange(v, lo, hi)) return std::nullopt;
    return static_cast<int>(v);
}

std::string ZeroPadded(int value, size_t width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ec == std::errc() ? end : buf);
    // Pads on the left: 7 at width 2 becomes "07", and year 12 at width 4 becomes "0012".
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

bool InCalendar(const year_month_day& d) {
    // ok() rejects days a month lacks, such as 29 February 2023; the year bounds then keep out
    // year 0 and years past 9999.
    return d.ok() && static_cast<int>(d.year()) >= DateBrain::kFirstYear &&
           static_cast<int>(d.year()) <= DateBrain::kLastYear;
}

}  // namespace

DateBrain::DateBrain(double x) {
    // Zero means no date was entered, and NaN or an infinity has no digits to split.
    if (x == 0.0 || !std::isfinite(x)) {
        Refuse("No date: the date number is 0");
        return;
    }
    const Layout layout = CurrentLayout();
    // Rounded to the digits the layout has, so 12.2520241 is 25 December
    // 2024; a value halfway between goes away from zero.
    const NumText::Fixed f = NumText::ToFixed(x, layout == Layout::YMD ? 4 : 6);
    // The sign belongs to the leading field only; the fraction digits are read unsigned.
    const bool negative = x < 0;
    const std::string lead = f.intDigits;
    // In M.DY, 12.252024 gives lead "12", first "25" and rest "2024", so month 12, day 25, year
    // 2024; in Y.MD, 2024.1225 gives year 2024, month 12, day 25.
    const std::string first = f.fracDigits.substr(0, 2);
    const std::string rest = f.fracDigits.substr(2);

    std::optional<int> y, m, d;
    switch (layout) {
        case Layout::MDY:
            m = Field(lead, negative, 1, 12);
            d = Field(first, false, 1, 31);
            y = Field(rest, false, kFirstYear, kLastYear);
            break;
        case Layout::DMY:
            d = Field(lead, negative, 1, 31);
            m = Field(first, false, 1, 12);
            y = Field(rest, false, kFirstYear, kLastYear);
            break;
        case Layout::YMD:
            y = Field(lead, negative, kFirstYear, kLastYear);
            m = Field(first, false, 1, 12);
            d = Field(rest, false, 1, 31);
            break;
    }
    // The calendar refuses what it lacks (31 April, 29 February of a common
    // year, month 13, day 0, year 0) rather than carrying it over.
    if (!y || !m || !d ||
        !Hold(year_month_day{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}})) {
        // Indexed by the Layout value, so this table must keep the enum's order.
        static const char* const names[] = {"M.DY", "D.MY", "Y.MD"};
        Refuse(std::string("Not a calendar date in the '") + names[static_cast<int>(layout)] + "' format");
    }
}

bool DateBrain::Hold(year_month_day d) {
    // A refused date leaves dateObj as it was: a failed move keeps the old date, and a failed read
    // leaves the constructor with none.
    if (!InCalendar(d)) return false;
    dateObj = d;
    return true;
}

double DateBrain::DateValue() const {
    if (!dateObj) return 0.0;
    const double Y = static_cast<int>(dateObj->year());
    const double M = static_cast<unsigned>(dateObj->month());
    const double D = static_cast<unsigned>(dateObj->day());
    switch (CurrentLayout()) {
        // For 25 December 2024, M.DY gives 12 + 0.25 + 0.002024 = 12.252024, D.MY gives 25.122024
        // and Y.MD gives 2024.1225.
        case Layout::DMY: return (M / 100 + D) + Y / 1000000;
        case Layout::YMD: return (M / 100 + Y) + D / 10000;
        case Layout::MDY: break;
    }
    return (D / 100 + M) + Y / 1000000;
}

double DateBrain::DaysTotal(const std::string& basis) const {
    if (!dateObj) return 0.0;
    const double Y = static_cast<int>(dateObj->year());
    const unsigned M = static_cast<unsigned>(dateObj->month());
    const double D = static_cast<unsigned>(dateObj->day());
    // Every month counts 30 days on this basis, so 15 January to 15 March is 60 days.
    if (basis == "360") return 360 * Y + 30.0 * M + D;
    if (basis == "365") {
        // Days before each month in a common year; leap days are never counted, so 28 February to
        // 1 March is 1 day in any year.
        static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        return 365 * Y + before[M - 1] + D;
    }
    // Civil days since 1970-01-01: a day is a day wherever the clocks moved.
    return static_cast<double>(sys_days{*dateObj}.time_since_epoch().count());
}

std::string DateBrain::AddDays(double days) {
    if (!dateObj) return "";
    const double n = std::trunc(days);
    // Wider than the whole calendar; the result's year is checked below.
    constexpr double span = 4.0e6;
    // Testing the span before the cast keeps the conversion to int64 defined; 4e6 days is about
    // 10950 years, so the sum stays within the years chrono can hold, and Hold's year check then
    // decides.
    if (!Global_Methods::InRange(n, -span, span) ||
        !Hold(year_month_day{sys_days{*dateObj} + std::chrono::days{static_cast<int64_t>(n)}})) {
        Refuse(kOutOfRange);
        return "";
    }
    return DateText();
}

void DateBrain::CurrentDate() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // When the local time cannot be read, the held date is left as it was.
    if (local == nullptr) return;
    Hold(year{local->tm_year + 1900} / month{static_cast<unsigned>(local->tm_mon + 1)} /
         day{static_cast<unsigned>(local->tm_mday)});
}

std::string DateBrain::AddMonths(double months) {
    if (!dateObj) return "";
    const double n = std::trunc(months);
    constexpr double span = 130000;  // more months than the calendar holds
    // 130000 months is about 10833 years, which keeps the target year within what chrono can hold.
    if (!Global_Methods::InRange(n, -span, span)) {
        Refuse(kOutOfRange);
        return "";
    }
    // Month addition carries into the year, so October 2024 plus 5 months is March 2025.
    const year_month target = year_month{dateObj->year(), dateObj->month()} + std::chrono::months{static_cast<int64_t>(n)};
    // A day the target month lacks becomes its last day, as spreadsheets'
    // month arithmetic does, rather than spilling into the next month.
    const day last = year_month_day_last{target.year(), month_day_last{target.month()}}.day();
    // 31 January 2023 plus 1 month finds 28 as the last day of February and holds 28 February
    // 2023.
    if (!Hold(year_month_day{target.year(), target.month(), std::min(dateObj->day(), last)})) {
        Refuse(kOutOfRange);
        return "";
    }
    return DateText();
}

double DateBrain::DeltaDays360(const DateBrain& other) const {
    if (!dateObj || !other.dateObj) return 0.0;
    const double y1 = static_cast<int>(other.dateObj->year());
    const double m1 = static_cast<unsigned>(other.dateObj->month());
    const unsigned d1 = static_cast<unsigned>(other.dateObj->day());
    const double y2 = static_cast<int>(dateObj->year());
    const double m2 = static_cast<unsigned>(dateObj->month());
    const unsigned d2 = static_cast<unsigned>(dateObj->day());
    // A start on the 31st counts as the 30th; an end on the 31st does so only when the start day
    // was the 30th or 31st. So 30 January to 31 March is 60 days, but 15 January to 31 March is
    // 121 - 45 = 76.
    const double start = d1 == 31 ? 30 : d1;
    const double end = (d2 == 31 && d1 >= 30) ? 30 : d2;
    return (360 * y2 + 30 * m2 + end) - (360 * y1 + 30 * m1 + start);
}

std::string DateBrain::DateText() const {
    if (!dateObj) return "";
    const std::string Y = ZeroPadded(static_cast<int>(dateObj->year()), 4);
    const std::string M = ZeroPadded(static_cast<int>(static_cast<unsigned>(dateObj->month())), 2);
    const std::string D = ZeroPadded(static_cast<int>(static_cast<unsigned>(dateObj->day())), 2);
    // iso_encoding gives the weekday as a single digit from 1 to 7.
    const std::string w = ZeroPadded(static_cast<int>(weekday{sys_days{*dateObj}}.iso_encoding()), 1);
    switch (CurrentLayout()) {
        case Layout::DMY: return D + "," + M + "," + Y + " " + w;
        case Layout::YMD: return Y + "," + M + "," + D + " " + w;
        case Layout::MDY: break;
    }
    return M + "," + D + "," + Y + " " + w;
}
