/*
 * Converts between doubles and decimal text without the process locale. Output starts from the
 * shortest round-trip digits of a value, rounds them as a digit string and lays them out around
 * the point, so ties are decided on decimal digits; RoundHalfAway reads that layout back through
 * from_chars to get a rounded double. Input goes through one scanner that rewrites the text in
 * '.'-based form for from_chars, which maps overflow to infinity or zero by the exponent's sign.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace NumText {

namespace {

// Keeps at least one digit; a result of "0" also gets exponent 0, so it matches the zero form that
// isZero tests.
void StripTrailingZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.exp = 0;
}

}  // namespace

Decimal Shortest(double x) {
    Decimal d;
    x = std::fabs(x);
    // Zero, infinities and NaN all give the default zero Decimal.
    if (x == 0.0 || !std::isfinite(x)) return d;
    char buf[64];
    // Without a precision, scientific to_chars gives the shortest digits that read back exactly:
    // 1234.5 becomes "1.2345e+03", so digits "12345" and exp 3.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = text.find('e');
    std::string mant(text.substr(0, e));
    d.digits.clear();
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    int exp = 0;
    // A '+' after the 'e' is skipped; from_chars reads a '-' itself.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp);
    d.exp = exp;
    StripTrailingZeros(d);
    return d;
}

Decimal RoundSignificant(Decimal d, int sig) {
    if (d.isZero()) return d;
    if (sig < 1) {
        // Nothing is kept: the value rounds to one unit of the first dropped
        // place or to zero.
        if (sig == 0 && d.digits[0] >= '5') return Decimal{"1", d.exp + 1};
        return Decimal{};
    }
    if (static_cast<int>(d.digits.size()) <= sig) return d;
    // Only the first dropped digit decides, so a tie rounds away from zero.
    bool up = d.digits[static_cast<size_t>(sig)] >= '5';
    d.digits.resize(static_cast<size_t>(sig));
    if (up) {
        int i = sig - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // Every kept digit was 9: "9996" kept to 3 digits carries to "000", becomes "100" with exp
        // one higher, and StripTrailingZeros leaves "1", so 9.996 becomes 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            d.exp += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    StripTrailingZeros(d);
    return d;
}

Decimal RoundDecimals(const Decimal& d, int decimals) {
    if (d.isZero()) return d;
    // Decimal places become significant digits: 0.0456 (exp -2) at 2 decimals keeps 1 digit and
    // gives 0.05; a count of 0 or less takes the sig < 1 case and rounds to zero or to one unit.
    return RoundSignificant(d, d.exp + 1 + decimals);
}

Decimal Settled(const Decimal& d, int keptSignificant) {
    // Only values with more than 15 digits change, and only when at most 14 of them will be kept.
    if (keptSignificant <= 14 && d.digits.size() > 15) return RoundSignificant(d, 15);
    return d;
}

Fixed ToFixed(double x, int decimals) {
    // Negative decimal counts are treated as 0.
    if (decimals < 0) decimals = 0;
    Decimal d = Shortest(x);
    d = Settled(d, d.exp + 1 + decimals);
    d = RoundDecimals(d, decimals);
    Fixed f;
    if (d.isZero()) {
        f.intDigits = "0";
        f.fracDigits.assign(static_cast<size_t>(decimals), '0');
        return f;
    }
    // Place the digits around the decimal point.
    const int n = static_cast<int>(d.digits.size());
    const int intCount = d.exp + 1;  // digits before the point (may be <= 0)
    if (intCount <= 0) {
        f.intDigits = "0";
    } else {
        // Integer places beyond the digits are zeros: digits "12" with exp 4 at 1 decimal give
        // "12000" and "0".
        for (int i = 0; i < intCount; ++i) f.intDigits.push_back(i < n ? d.digits[static_cast<size_t>(i)] : '0');
    }
    for (int i = 0; i < decimals; ++i) {
        // For values below 1 the index starts negative and those places are zeros: 0.00456 at 4
        // decimals rounds to digits "46", exp -3, and idx runs -2..1, giving "0046".
        int idx = intCount + i;
        f.fracDigits.push_back(idx >= 0 && idx < n ? d.digits[static_cast<size_t>(idx)] : '0');
    }
    return f;
}

double RoundHalfAway(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    // ToFixed works on |x|; the sign is put back after the text is read again.
    Fixed f = ToFixed(x, decimals);
    std::string text = f.intDigits;
    if (!f.fracDigits.empty()) text += "." + f.fracDigits;
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    // A value that rounds to zero returns +0 whatever the sign of x.
    if (v == 0.0) return 0.0;
    return x < 0 ? -v : v;
}

std::string Group(const std::string& intDigits, const std::string& sep) {
    std::string out;
    const size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A separator goes where the digits still to come are a multiple of three: "1234567" with
        // "," gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out.push_back(intDigits[i]);
    }
    return out;
}

namespace {

// Scans [sign] digits [. digits] [e [sign] digits] from `pos`; returns the
// end of the number, or `pos` when there are no mantissa digits.
size_t ScanNumber(std::string_view t, size_t pos, char point, std::string& normal, bool& negative,
                  bool& expNegative) {
    size_t i = pos;
    negative = false;
    expNegative = false;
    normal.clear();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        normal.push_back(t[i++]);
        digits = true;
    }
    // Both the given `point` and '.' are accepted, but normal always uses '.'.
    if (i < t.size() && (t[i] == point || t[i] == '.')) {
        size_t j = i + 1;
        std::string frac;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') frac.push_back(t[j++]);
        // A point with no digits on either side is not part of the number, so a lone "." is no
        // number.
        if (digits || !frac.empty()) {
            normal += "." + frac;
            digits = true;
            i = j;
        }
    }
    if (!digits) return pos;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        bool eneg = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            eneg = t[j] == '-';
            ++j;
        }
        std::string ed;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ed.push_back(t[j++]);
        // An 'e' without exponent digits is left unread: in "3e" the number ends before the 'e'.
        if (!ed.empty()) {
            normal += std::string("e") + (eneg ? "-" : "") + ed;
            expNegative = eneg;
            i = j;
        }
    }
    return i;
}

double Convert(const std::string& normal, bool negative, bool expNegative) {
    if (normal.empty() || normal == ".") return 0.0;
    // from_chars wants a digit before the point.
    const std::string text = normal[0] == '.' ? "0" + normal : normal;
    double v = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars leaves v untouched when out of range, so the exponent's sign decides: a negative
    // exponent underflowed to 0, any other overflowed to infinity.
    if (r.ec == std::errc::result_out_of_range) v = expNegative ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -v : v;
}

}  // namespace

double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string normal;
    bool neg = false, eneg = false;
    size_t end = ScanNumber(text, i, '.', normal, neg, eneg);
    if (end == i) return 0.0;
    double v = Convert(normal, neg, eneg);
    // Turns -0 into +0.
    return v == 0.0 ? 0.0 : v;
}

std::optional<double> ParseNumber(std::string_view text, char decimalSep) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = text.size();
    while (j > i && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    std::string_view core = text.substr(i, j - i);
    if (core.empty()) return std::nullopt;
    std::string normal;
    bool neg = false, eneg = false;
    size_t end = ScanNumber(core, 0, decimalSep, normal, neg, eneg);
    // The whole trimmed text must be one number: "1.5x" gives nothing.
    if (end == 0 || end != core.size()) return std::nullopt;
    double v = Convert(normal, neg, eneg);
    // Overflow to infinity is rejected, not returned.
    if (!std::isfinite(v)) return std::nullopt;
    return v == 0.0 ? 0.0 : v;
}

std::string Invariant(double x) {
    // -0 also compares equal here and gives "0".
    if (x == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

size_t CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace NumText
