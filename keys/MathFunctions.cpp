/*
 * Numeric helpers for the keys. A refused argument sets bError and errMsg, and for some helpers
 * errTitle, then returns a fallback value instead of throwing, so callers must test bError after
 * the call. intPart truncates through NumText decimal text rounded to eleven significant digits,
 * and fracPart is built on it. logFn picks its function by a name matched without regard to case.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"

namespace Global_Methods {

using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

double divideBy(double a, double b) {
    if (b == 0.0) {
        bError = true;
        errMsg = "Division by 0.0";
        return a;
    }
    return a / b;
}

double raiseTo(double a, double b) {
    // The tests run in order and each overwrites errMsg, so only the last match stays. For
    // example, (−8, 0.5) fails the first test and returns −8.
    if (a < 0 && b != std::floor(b)) {
        bError = true;
        errMsg = "Negative Number Raised to a Non-integer Exponent";
    } else if (a == 0 && b < 0) {
        bError = true;
        errMsg = "0.0 Raised to a Negative Exponent";
    } else if (a == 0 && b == 0) {
        bError = true;
        errMsg = "0.0 Raised to 0.0";
    }
    // A failure already pending also suppresses the power.
    if (bError) return a;
    return std::pow(a, b);
}

double intPart(double x) {
    // NaN and ±inf are returned as they are, and −0 comes back as +0.
    if (!std::isfinite(x) || x == 0.0) return x == 0.0 ? 0.0 : x;
    // Representation noise below the eleventh significant digit must not
    // decide the truncation: 2.99999999999 is 3.
    NumText::Decimal d = NumText::RoundSignificant(NumText::Shortest(x), 11);
    double r = 0.0;
    if (!d.isZero()) {
        // The rounded digits are rebuilt as scientific text so that Val reads the rounded value
        // back. For example, digits "123" with exp 2 give "1.23e2".
        std::string text = d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        text += "e" + std::to_string(d.exp);
        r = NumText::Val(text);
    }
    double result = std::floor(std::fabs(r));
    // Near the top of the double range the eleven-digit rounding can step past
    // the largest double; the whole part is then that largest double, never inf.
    if (!std::isfinite(result)) result = std::numeric_limits<double>::max();
    // Returning here keeps a negative x such as −0.5 from giving −0.
    if (result == 0.0) return 0.0;
    return x < 0 ? -result : result;
}

double fracPart(double x) { return x - intPart(x); }

double logFn(double x, const std::string& fn) {
    // These are set before the name is checked. Only the domain failures use them; an unknown name
    // overwrites both.
    errTitle = "ERROR: Illegal argument";
    errMsg = "'" + fn + "' of a x \u2264 0";
    std::string name = fn;
    // Upper-casing lets "ln", "Ln" and "LN" all select the same function.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto domain = [&](bool ok, double value) {
        if (!ok) {
            bError = true;
            return 0.0;
        }
        return value;
    };
    // The inner test keeps log from being called outside its domain; domain then returns 0 with
    // bError set.
    if (name == "LN") return domain(x > 0, x > 0 ? std::log(x) : 0.0);
    if (name == "LNP1") return domain(1 + x > 0, 1 + x > 0 ? std::log(1 + x) : 0.0);
    if (name == "LOG") return domain(x > 0, x > 0 ? std::log(x) / std::log(10.0) : 0.0);
    if (name == "LOG2") return domain(x > 0, x > 0 ? std::log(x) / std::log(2.0) : 0.0);
    if (name == "EXP") return std::exp(x);
    if (name == "EXPM1") return std::exp(x) - 1;
    if (name == "ALOG") return std::pow(10.0, x);
    if (name == "ALOG2") return std::pow(2.0, x);
    bError = true;
    errTitle = "ERROR: Illegal function";
    errMsg = "'" + fn + "' doesn't exist";
    return x;
}

double roundTo(double x, int64_t n) {
    // n below 0 counts as 0 and n above 12 counts as 12, so n = 15 rounds to 12 decimals.
    int decimals = static_cast<int>(std::clamp<int64_t>(n, 0, 12));
    return NumText::RoundHalfAway(x, decimals);
}

double factorial(double x, bool intOnly) {
    if (intOnly && (x < 0 || x != std::floor(x))) {
        bError = true;
        errTitle = "ERROR: Illegal argument";
        errMsg = "Argument should be an integer > 0";
        return x;
    }
    // Returns exactly 1 instead of the approximation.
    if (x == 0) return 1.0;
    // Lanczos approximation of the gamma function at x + 1 with the
    // coefficient set published in Numerical Recipes for its log-gamma routine.
    static constexpr double c0 = 1.000000000190015;
    static constexpr double c[6] = {76.18009172947146,  -86.50532032941677,     24.01409824083091,
                                    -1.231739572450155, 0.1208650973866179e-2, -0.5395239384953e-5};
    // b uses |x|, so when intOnly is false a negative x gives the same value as its magnitude.
    const double b = std::fabs(x) + 1;
    double s = 0;
    for (int i = 1; i <= 6; ++i) s = c[i - 1] / (i + b) + s;
    double g = (c0 + s) * std::sqrt(2 * Global_Variables::pi);
    g = g * std::pow(b + 5.5, b + 0.5);
    g = g / b;
    g = g * std::exp(-(b + 5.5));
    return g;
}

}  // namespace Global_Methods
