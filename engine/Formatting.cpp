#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"

using NumText::Decimal;

namespace {

std::string ExponentText(int e) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return std::string(e < 0 ? "-" : "+") + digits;
}

// Mantissa text "d.ddd" from decimal digits with `intCount` digits before the
// point and `decimals` after it, padded with zeros.
std::string MantissaText(const Decimal& d, int intCount, int decimals) {
    std::string out;
    size_t n = d.digits.size();
    for (int i = 0; i < intCount; ++i) out.push_back(static_cast<size_t>(i) < n ? d.digits[static_cast<size_t>(i)] : '0');
    out += Settings_Vars::decSep;
    for (int i = 0; i < decimals; ++i) {
        size_t idx = static_cast<size_t>(intCount + i);
        out.push_back(idx < n ? d.digits[idx] : '0');
    }
    return out;
}

// Scientific decimal of |x| to nDigits-3 significant digits: the rounding
// that SCI shows and that ENG starts from.
Decimal SciDecimal(double x) {
    return NumText::RoundSignificant(NumText::Shortest(x), static_cast<int>(Settings_Vars::DigitsInRange()) - 3);
}

std::string FixedBody(double x, bool optionalDecimals) {
    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    // The integer digit count is taken before rounding to the shown decimals,
    // so a carry there may add one digit.
    NumText::Fixed nine = NumText::ToFixed(x, 9);
    int d = nine.intDigits == "0" ? 0 : static_cast<int>(nine.intDigits.size());
    int n = static_cast<int>(Settings_Vars::DecsInRange(optionalDecimals ? 9 : 10));
    if (d + n > nd) n = std::max(nd - d, 0);
    NumText::Fixed f = NumText::ToFixed(x, n);
    std::string frac = f.fracDigits;
    if (optionalDecimals)
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = x < 0 ? "-" : "";
    out += NumText::Group(f.intDigits, Settings_Vars::thSep);
    out += Settings_Vars::decSep;
    out += frac;
    return out;
}

}  // namespace

namespace Global_Methods {

std::string FormatFIX(double x) { return FixedBody(x, false); }

std::string FormatALL(double x) { return FixedBody(x, true); }

std::string FormatSCI(double x) {
    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    Decimal d = SciDecimal(x);
    std::string out = x < 0 ? "-" : "";
    out += MantissaText(d, 1, nd - 4);
    out += "E" + ExponentText(d.isZero() ? 0 : d.exp);
    return out;
}

std::string FormatENG(double x) {
    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    Decimal d = SciDecimal(x);
    int e = d.isZero() ? 0 : d.exp;
    auto shiftFor = [](int exponent) {
        int r = exponent % 3;
        if (r == 2 || r == -1) return 2;
        if (r == 1 || r == -2) return 1;
        return 0;
    };
    int k = shiftFor(e);
    // The second rounding keeps nDigits-4 significant digits. When it carries
    // into the next power of ten the text is laid out again for that power, so
    // 9.999996 shows 10.0000E+00 and keeps its width.
    Decimal r = NumText::RoundSignificant(d, nd - 4);
    if (!r.isZero() && r.exp > d.exp) {
        e = r.exp;
        k = shiftFor(e);
    }
    std::string out = x < 0 ? "-" : "";
    out += MantissaText(r, 1 + k, nd - 5 - k);
    out += "E" + ExponentText(e - k);
    return out;
}

std::string Display(double x) {
    std::string mode;
    for (const char* name : {"FIX", "SCI", "ENG", "ALL"})
        if (Settings_Vars::SameText(Settings_Vars::fixMode, name)) mode = name;
    if (mode.empty()) {
        Settings_Vars::fixMode = "FIX";
        mode = "FIX";
    }
    // Not a number never reaches the stack; should one be asked for, it shows
    // a marker drawn with the display's letters instead of digits.
    if (std::isnan(x)) return " Error";

    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    const bool fixed = mode == "FIX" || mode == "ALL";

    int b = 0;
    if (std::isinf(x)) {
        b = 1000;
    } else if (x != 0.0) {
        b = NumText::RoundSignificant(NumText::Shortest(x), nd).exp;
    }

    double v = x;
    bool overflow = false;
    if (b < -99) {
        v = 0.0;
        if (fixed) mode = "SCI";
    } else if (b > 99) {
        overflow = true;
        if (fixed) mode = "SCI";
    } else if (fixed && x != 0.0 && (b < -Settings_Vars::DecsInRange() || b >= nd)) {
        mode = "SCI";
    }
    // Rounding to the fewer digits of SCI and ENG can still reach E+100.
    if (!overflow && (mode == "SCI" || mode == "ENG") && v != 0.0 && SciDecimal(v).exp > 99) overflow = true;

    std::string text;
    if (overflow) {
        // The largest value the display can show, with the sign of x.
        int nines = mode == "ENG" ? nd - 5 : nd - 4;
        text = std::string(x < 0 ? "-" : "") + "9" + Settings_Vars::decSep + std::string(static_cast<size_t>(nines), '9') + "E+99";
    } else if (mode == "FIX") {
        text = FormatFIX(v);
    } else if (mode == "ALL") {
        text = FormatALL(v);
    } else if (mode == "SCI") {
        text = FormatSCI(v);
    } else {
        text = FormatENG(v);
    }
    if (text.empty() || text[0] != '-') text.insert(text.begin(), ' ');
    return text;
}

std::string toChars(double x) {
    std::string out = x < 0 ? "-" : "+";
    Decimal d = NumText::RoundSignificant(NumText::Shortest(x), 16);
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += "E" + ExponentText(d.isZero() ? 0 : d.exp);
    return out;
}

}  // namespace Global_Methods

namespace Calculator {

void DisplayX() {
    const std::string t = Global_Methods::Display(Stk[1]);
    if (t == " Error") {
        dspLine = t;
        return;
    }
    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    const std::string& decSep = Settings_Vars::decSep;
    const std::string& thSep = Settings_Vars::thSep;

    size_t e = t.find('E');
    std::string mantissa = e == std::string::npos ? t : t.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : t.substr(e + 1);

    std::string intPart = mantissa, decimals;
    size_t p = decSep.empty() ? std::string::npos : mantissa.find(decSep);
    if (p != std::string::npos) {
        intPart = mantissa.substr(0, p);
        decimals = mantissa.substr(p + decSep.size());
    }
    std::string bare;
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (!thSep.empty() && intPart.compare(i, thSep.size(), thSep) == 0) {
            i += thSep.size() - 1;
            continue;
        }
        bare.push_back(intPart[i]);
    }
    int cells = static_cast<int>(NumText::CodePoints(bare) + NumText::CodePoints(decimals));
    int target = exponent.empty() ? nd : nd - 3;
    std::string pad = cells < target ? std::string(static_cast<size_t>(target - cells), ' ') : "";
    dspLine = intPart + decSep + decimals + pad + exponent;
}

}  // namespace Calculator
