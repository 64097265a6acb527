#include "finance/CashFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"

namespace CashFlow {

double Round10(double x) {
    // x·10^10 lands within 6e-15 of it relative to the decimal digits that
    // the decimal rounding looks at (shortest digits, settled to 15 places).
    // Away from a tie by more than that, rounding it as a double decides the
    // same way, and k / 10^10 is the double nearest the decimal k·10^-10.
    // From 10^6 up a double has no more than 17 significant digits, all of
    // them at or above the tenth decimal: nothing is rounded away.
    if (std::fabs(x) >= 1e6) return x;
    const double y = std::fabs(x) * 1e10;
    if (y < 0x1p52) {
        const double k = std::floor(y);
        const double frac = y - k;
        if (std::fabs(frac - 0.5) > 1e-14 * y) {
            const double r = (frac > 0.5 ? k + 1 : k) / 1e10;
            return r == 0 ? 0.0 : std::copysign(r, x);
        }
    }
    return Global_Methods::roundTo(x, 10);
}

}  // namespace CashFlow

namespace Global_Methods {

namespace {

using CashFlow::Round10;

using Global_Variables::bError;
using Global_Variables::errMsg;

// The two detail texts of a failed search carry a backslash and the letter n
// between their sentences, not a line break.
const char* const kIllegalN = "Illegal 'n'. Must be an integer in range 1...99";
const char* const kRateTooLow = "Interest rate \u2264 -100%";
const char* const kDiscontinuity = "Can't Calculate the IRR%.\\nThe solution is a discontinuity.";
const char* const kBestEstimate = "The best estimate is shown.\\nPlease review the Cash Flow Data.";

// A rate counts as a root when what is left of the present value is this
// small a share of the size of its terms.
constexpr double kResidualShare = 1e-6;

bool LastFlowValid(double n) { return InRange(n, 1, 99) && n == std::floor(n); }

bool RateValid(double rate) { return rate / 100 > -1; }

void Fail(const char* detail) {
    bError = true;
    errMsg = detail;
}

// The flows discounted at `rate` (percent), or their magnitudes so
// discounted, which measure how large the present value's terms are.
double DiscountedSum(double rate, bool magnitudes) {
    const auto last = static_cast<size_t>(Calculator::Fin->N);
    const double base = 1 + rate / 100;
    // A run of k equal flows is one geometric series: its sum costs the same
    // for a count of 99 as for 1, and a single flow is discounted exactly as
    // (1 + r)^t. logL and stepDown keep the series accurate for tiny rates.
    const double logL = std::log1p(rate / 100);
    const double stepDown = std::expm1(-logL);
    double sum = 0;
    double t = 0;
    for (size_t j = 0; j <= last; ++j) {
        // Counts stay integers here; one below 1 counts as one period.
        const double k = static_cast<double>(std::max<int64_t>(1, Calculator::Nj[j]));
        const double flow = magnitudes ? std::fabs(Calculator::StoReg[j]) : Calculator::StoReg[j];
        if (flow != 0) {
            double term = flow / std::pow(base, t);
            if (k > 1) term *= logL == 0 ? k : std::expm1(-k * logL) / stepDown;
            sum += term;
        }
        t += k;
    }
    return sum;
}

}  // namespace

double cfloNPV(double rate) {
    Global_Variables::errTitle = "ERROR: 'NPV' calculation";
    const double n = Calculator::Fin->N;
    if (!LastFlowValid(n)) {
        Fail(kIllegalN);
        return 0;
    }
    if (!RateValid(rate)) {
        Fail(kRateTooLow);
        return 0;
    }
    const double sum = DiscountedSum(rate, false);
    if (!std::isfinite(sum)) {
        Fail(Global_Methods::kOutOfRange);
        return 0;
    }
    return sum == 0.0 ? 0.0 : sum;
}

double cfloRateFor(double target, double guess) {
    if (!LastFlowValid(Calculator::Fin->N)) {
        Fail(kIllegalN);
        return 0;
    }
    if (!RateValid(guess)) {
        Fail(kRateTooLow);
        return 0;
    }
    if (bError) return guess;

    const double p0 = cfloNPV(guess);
    const double p1 = cfloNPV(guess + 1);
    if (bError) {
        Fail(kBestEstimate);
        return guess;
    }
    double x0 = Round10(guess), x1 = Round10(guess + 1);
    double f0 = Round10(target - p0), f1 = Round10(target - p1);
    double x = x1, fx = f1;
    bool lost = false;  // a trial or a residual left the range of a double
    int64_t i = 0;
    while (i < Global_Variables::maxIteration) {
        if (f0 * f1 < 0) {
            x = (x0 + x1) / 2;
        } else if (f0 == f1) {
            x = x0 + 100 * std::fabs(x1 - x0);
        } else {
            double s = f0 * (x1 - x0) / (f1 - f0);
            // A secant step is never longer than 100 times the distance of
            // its two points; it keeps its direction.
            const double cap = 100 * std::fabs(x1 - x0);
            if (std::fabs(s) > cap) s = std::copysign(cap, s);
            x = x0 - s;
        }
        x = Round10(x);
        if (!std::isfinite(x)) {
            lost = true;
            break;
        }
        // No present value exists at or below -100 %: such a trial is pulled
        // back halfway toward the point it was taken from, as often as needed.
        // The initial lower point may itself have been rounded onto -100 %.
        const double anchor = x0 > -100 ? x0 : x1;
        for (int64_t pulls = 0; x <= -100; ++pulls) {
            if (pulls >= Global_Variables::maxIteration) {
                lost = true;
                break;
            }
            x = Round10(x / 2 + anchor / 2);
        }
        if (lost) break;
        fx = Round10(target - cfloNPV(x));
        if (bError) break;
        if (!std::isfinite(fx)) {
            lost = true;
            break;
        }
        if (x0 == x1) {
            if (std::fabs(fx) > 1e-10) {
                Fail(kDiscontinuity);
                return x;
            }
            break;
        }
        if (fx == 0) break;
        const double a = std::fabs(fx), a0 = std::fabs(f0), a1 = std::fabs(f1);
        if ((a < a0 && a0 < a1) || (a0 < a && a < a1)) {
            x1 = x, f1 = fx;
        } else if ((a < a1 && a1 < a0) || (a1 < a && a < a0)) {
            x0 = x, f0 = fx;
        } else if (x == x0 || x == x1) {
            break;
        } else {
            x0 = x, f0 = fx;
        }
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(f0, f1);
            x = x1, fx = f1;
        }
        ++i;
    }
    if (lost) {
        Fail(kBestEstimate);
        return x0;
    }
    if ((i >= Global_Variables::maxIteration && std::fabs(fx) > 1e-6) || bError) {
        Fail(kBestEstimate);
    } else if (std::fabs(fx) > kResidualShare * DiscountedSum(x, true)) {
        // The search can come to rest on two neighbouring points that are no
        // root at all; such a rate must not be handed out as the answer.
        Fail(kBestEstimate);
    }
    return x;
}

}  // namespace Global_Methods
