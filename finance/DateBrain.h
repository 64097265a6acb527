#pragma once
// One calendar date read from a date number: the calculator has no date type,
// so a date lives in a register as digits laid out by the date format
// (M.DY, D.MY or Y.MD). The object reads such a number, counts days on the
// actual, 365 and 30/360 bases, moves the date and writes it back.

#include <chrono>
#include <optional>
#include <string>

class DateBrain {
public:
    // Dates run from 1 January of year 1 to 31 December 9999: the M.DY and
    // D.MY layouts hold four year digits, and year 0 is no civil year.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 9999;

    // No date held.
    DateBrain() = default;
    // Reads a date number in the current format. A 0, or fields that make no
    // calendar date, leave the object without a date and set bError (with a
    // detail message; the caller names the title).
    explicit DateBrain(double x);

    // The civil calendar day, independent of any time zone; empty when none.
    std::optional<std::chrono::year_month_day> dateObj;

    bool HasDate() const { return dateObj.has_value(); }

    // The held date as a date number in the current format.
    double DateValue() const;
    // A day number on the basis "360", "365" or any other text for actual
    // days. Only differences of two day numbers on one basis mean anything.
    double DaysTotal(const std::string& basis) const;
    // Moves the date by whole days (the fraction dropped toward zero) and
    // returns the date text. A move that leaves the calendar's range sets
    // bError, keeps the date and returns "".
    std::string AddDays(double days);
    // Makes the held date today's date in the local time zone.
    void CurrentDate();
    // Moves the date by whole months; a day the target month lacks becomes
    // its last day (31 August less six months is 28 or 29 February). Fails
    // like AddDays.
    std::string AddMonths(double months);
    // 30/360 days from the other (start) date to this (end) date.
    double DeltaDays360(const DateBrain& other) const;
    // "MM,DD,YYYY w" in the order of the current format, w the ISO weekday
    // (1 Monday .. 7 Sunday).
    std::string DateText() const;

private:
    bool Hold(std::chrono::year_month_day d);
};
