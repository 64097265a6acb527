#pragma once
// Numbers to text and back, independent of the process locale. Everything the
// calculator shows or reads back as a number goes through here: the display
// formats round on the decimal digits of a value, not on its binary image.

#include <optional>
#include <string>
#include <string_view>

namespace NumText {

// A non-negative finite value as decimal digits: digits[0].digits[1..] x 10^exp.
// Zero is digits "0", exp 0. Digits carry no trailing zeros beyond the first.
struct Decimal {
    std::string digits = "0";
    int exp = 0;
    bool isZero() const { return digits == "0"; }
};

// The shortest decimal that reads back as the same double (|x| is used).
Decimal Shortest(double x);
// Rounded to `sig` significant digits, halves away from zero.
Decimal RoundSignificant(Decimal d, int sig);
// Rounded at `decimals` places after the point, halves away from zero.
Decimal RoundDecimals(const Decimal& d, int decimals);
// Binary noise must not decide a tie: when the digits that will be kept lie
// well inside a double's precision, the value is first taken to 15
// significant digits, so 1.0049999999999999 counts as 1.005.
Decimal Settled(const Decimal& d, int keptSignificant);

// |x| rounded to n decimals (noise settled first), as integer digits and
// exactly n fraction digits.
struct Fixed {
    std::string intDigits;   // at least "0"
    std::string fracDigits;  // exactly n digits
};
Fixed ToFixed(double x, int decimals);
// The value of x rounded to n decimals, halves away from zero; the sign is
// kept symmetric and -0 comes back as 0.
double RoundHalfAway(double x, int decimals);

// Integer digits grouped by three with `sep`.
std::string Group(const std::string& intDigits, const std::string& sep);

// The leading number of a text: optional blanks, sign, digits, point, digits,
// exponent. No number gives 0; a value too large for a double gives +-inf.
double Val(std::string_view text);
// A whole text that is one number (blanks around allowed), or nothing.
// Accepts "." as the decimal point; `decimalSep` names another one to accept.
std::optional<double> ParseNumber(std::string_view text, char decimalSep = '.');
// The shortest text that reads back as the same value: "." and no grouping.
std::string Invariant(double x);

// Code points of a UTF-8 text (display cells count characters, not bytes).
size_t CodePoints(std::string_view utf8);

}  // namespace NumText
