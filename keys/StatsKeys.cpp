#include "keys/StatsKeys.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "keys/KeyFrame.h"

// A refused statistics key changes nothing, the pending prefix included: the
// g that led to it stays pending, so the next key acts g-shifted. Only x̄w
// ends the key when it refuses.

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::kOutOfRange;
using Global_Methods::PrintPendingEntry;
using Global_Methods::PrintRow;
using Global_Methods::SetError;

// n·Σx² − (Σx)², n·Σy² − (Σy)² and n·Σxy − Σx·Σy are differences of two
// nearly equal products whenever the values hardly vary. What is left may
// then be nothing but the rounding of the sums: 1.7 entered three times
// leaves −3.6e−15 and 0.1 entered seven times a small positive rest. Such a
// rest is no information, so it counts as zero. The rounding grows with the
// size of the products and with the number of values summed.
double NoiseToZero(double diff, double scale, double n) {
    // Series of equal values of every size and count up to a few thousand
    // leave well under half of (n + 1)·ε·scale; four times that is a safe
    // margin that still keeps a spread of one part in a million among a
    // thousand values (and far finer ones among a few).
    const double noise = 4.0 * (std::fabs(n) + 1.0) * std::numeric_limits<double>::epsilon() * scale;
    // Overflowed sums are not noise: they must fail as out of range.
    if (!std::isfinite(noise)) return diff;
    return std::fabs(diff) <= noise ? 0.0 : diff;
}

struct Spread {
    double K;  // n·Σx² − (Σx)²
    double L;  // n·Σy² − (Σy)²
    double J;  // n·Σxy − Σx·Σy
};

Spread SpreadOfSums() {
    const double n = StoReg[1], sx = StoReg[2], sxx = StoReg[3], sy = StoReg[4], syy = StoReg[5], sxy = StoReg[6];
    const double K = sxx * n - sx * sx;
    const double L = syy * n - sy * sy;
    const double J = sxy * n - sy * sx;
    // By Cauchy-Schwarz n·√(Σx²·Σy²) bounds both products of J, even when
    // the signs of the pairs make Σxy itself small.
    const double crossScale = std::max({std::fabs(sxy * n), std::fabs(sy * sx),
                                        std::fabs(n) * std::sqrt(std::fabs(sxx)) * std::sqrt(std::fabs(syy))});
    return {NoiseToZero(K, std::max(std::fabs(sxx * n), sx * sx), n), NoiseToZero(L, std::max(std::fabs(syy * n), sy * sy), n),
            NoiseToZero(J, crossScale, n)};
}

// r = J / √(K·L). One root of the product is exact where two roots
// multiplied are not: for a perfect line (K = 6, L = 24) √6·√24 falls just
// short of 12 and r would come out one bit above 1. Only a product that
// overflows or underflows takes the two roots. Either way rounding may not
// carry |r| past 1.
double Correlation(const Spread& s) {
    const double kl = s.K * s.L;
    const bool usable = std::isfinite(kl) && kl >= std::numeric_limits<double>::min();
    const double r = usable ? s.J / std::sqrt(kl) : s.J / (std::sqrt(std::fabs(s.K)) * std::sqrt(std::fabs(s.L)));
    return std::clamp(r, -1.0, 1.0);
}


bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void SaveLastXInRpn() {
    if (!Settings_Vars::bALG) Stk[0] = Stk[1];
}

// x̄ and s: two results arrive, so in RPN with lift on the old X and Y both
// move up; otherwise the old X is overwritten.
void PutTwoResults(double y, double x, const char* yLabel, const char* xLabel) {
    if (bLift && !Settings_Vars::bALG) LiftStack();
    LiftStack();
    Stk[2] = y;
    Stk[1] = x;
    EndOfEditing();
    PrintRow(yLabel, Display(Stk[2]));
    PrintRow(xLabel, Display(Stk[1]));
}

// Σ+ and Σ−. Under the x-only marker the y sums are left alone. False when
// refused, with every sum as it was.
bool Accumulate(double sign, const char* label, const std::string& title) {
    PrintPendingEntry();
    const double x = Stk[1], y = Stk[2];
    const bool withY = LastFn != "49";
    // The count may go below 0: Σ− of a pair never added is undone by the
    // Σ+ that follows it.
    const double n = StoReg[1] + sign;
    const double sumX = StoReg[2] + sign * x, sumXX = StoReg[3] + sign * (x * x);
    const double sumY = withY ? StoReg[4] + sign * y : StoReg[4];
    const double sumYY = withY ? StoReg[5] + sign * (y * y) : StoReg[5];
    const double sumXY = withY ? StoReg[6] + sign * (y * x) : StoReg[6];
    if (!AllFinite({sumX, sumXX, sumY, sumYY, sumXY})) {
        SetError(title, kOutOfRange);
        return false;
    }
    StoReg[1] = n;
    StoReg[2] = sumX;
    StoReg[3] = sumXX;
    StoReg[4] = sumY;
    StoReg[5] = sumYY;
    StoReg[6] = sumXY;
    SaveLastXInRpn();
    Stk[1] = n;
    EndOfEditing();
    bLift = false;
    PrintRow(label, Display(Stk[1]));
    return true;
}

// x̂ and ŷ: the estimate from the regression line of y on x, and r.
void Estimate(bool ofX, const std::string& title) {
    PrintPendingEntry();
    Global_Variables::errTitle = title;  // stands after a success too; only bError tells
    const double n = StoReg[1];
    const Spread s = SpreadOfSums();
    if (!AllFinite({s.K, s.L, s.J})) {
        SetError(title, kOutOfRange);
        return;
    }
    // Every test is made; the message of the last one that fails is shown.
    std::string message;
    if (n == 0.0) message = "Insufficient number of data samples. 'R\u2081' = 0";
    if (s.J == 0.0) message = "R\u2081\u2022\u2211x\u2022y - \u2211x\u2022\u2211y = 0";
    // The signs decide K·L ≤ 0; the product itself may underflow to zero
    // for tiny data or overflow for huge.
    if ((s.K <= 0.0 && s.L >= 0.0) || (s.K >= 0.0 && s.L <= 0.0))
        message = "[R\u2081\u2022\u2211x^2-(\u2211x)^2]\u2022[R\u2081\u2022\u2211y^2-(\u2211y)^2] \u2264 0";
    if (!message.empty()) {
        SetError(title, message);
        return;
    }
    const double v = Stk[1];
    const double r = Correlation(s);
    const double est = ofX ? (v * (n * s.K) - (StoReg[4] * s.K - StoReg[2] * s.J)) / (n * s.J)
                           : ((n * v - StoReg[2]) * s.J + StoReg[4] * s.K) / (n * s.K);
    if (!AllFinite({r, est})) {
        SetError(title, kOutOfRange);
        return;
    }
    SaveLastXInRpn();
    LiftStack();
    Stk[2] = r;
    Stk[1] = est;
    EndOfEditing();
    PrintRow("[ R\u00B2 ] =", Display(Stk[2]));
    PrintRow(ofX ? "[ X-estimation ] =" : "[ Y-estimation ] =", Display(Stk[1]));
}

}  // namespace

void Key49() {
    // The marker makes a following Σ+ take x alone (see Accumulate).
    if (Accumulate(1.0, "[ \u2211+ ]", "ERROR: '\u2211+' calculation")) LastFn = "49";
}

void Key4349() { Accumulate(-1.0, "[ \u2211- ] =", "ERROR: '\u2211-' calculation"); }

void Key430() {
    static const std::string title = "ERROR: Mean calculation";
    PrintPendingEntry();
    const double n = StoReg[1];
    if (n == 0.0) {
        SetError(title, "Division by 0. 'R\u2081' = 0.0");
        return;
    }
    const double yMean = StoReg[4] / n, xMean = StoReg[2] / n;
    if (!AllFinite({yMean, xMean})) {
        SetError(title, kOutOfRange);
        return;
    }
    PutTwoResults(yMean, xMean, "[ Y-mean ] =", "[ X-mean ] =");
}

void Key431() { Estimate(true, "ERROR: 'X,r' calculation"); }
void Key432() { Estimate(false, "ERROR: 'Y,r' calculation"); }

void Key436() {
    static const std::string title = "ERROR: 'X,w' calculation";
    PrintPendingEntry();
    const double sx = StoReg[2];
    const double w = sx == 0.0 ? 0.0 : StoReg[6] / sx;
    if (sx == 0.0 || !std::isfinite(w)) {
        // Unlike the other statistics keys, a refused weighted mean ends the key.
        FailAndEnd(title, sx == 0.0 ? "\u2211x in R\u2082 = 0.0" : kOutOfRange);
        return;
    }
    if (bLift) LiftStack();
    Stk[1] = w;
    EndOfEditing();
    PrintRow("[ X,w ] =", Display(Stk[1]));
}

void Key4348() {
    static const std::string title = "ERROR: 's' calculation";
    PrintPendingEntry();
    Global_Variables::errTitle = title;  // stands after a success too; only bError tells
    const double n = StoReg[1];
    const Spread s = SpreadOfSums();
    if (!AllFinite({s.K, s.L})) {
        SetError(title, kOutOfRange);
        return;
    }
    std::string message;
    if (n < 2.0) message = "Insufficient number of data samples. 'R\u2081' < 2";
    if (s.K < 0.0) message = "n\u2022\u2211x^2 - (\u2211x)^2 < 0";
    if (s.L < 0.0) message = "n\u2022\u2211y^2 - (\u2211y)^2 < 0";
    if (!message.empty()) {
        SetError(title, message);
        return;
    }
    const double d = (n - 1.0) * n;
    const double sy = std::sqrt(s.L / d), sx = std::sqrt(s.K / d);
    if (!AllFinite({sy, sx})) {
        SetError(title, kOutOfRange);
        return;
    }
    PutTwoResults(sy, sx, "[ Y-std ] =", "[ X-std ] =");
}

}  // namespace Calculator
