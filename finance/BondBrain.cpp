#include "finance/BondBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"

using Global_Variables::bError;

BondBrain::BondBrain(double ytm, double price, double settlement, double maturity, double coupon,
                     double redemption, bool semiannual, bool days360) {
    dSett = DateBrain(settlement);
    if (bError) {
        Global_Variables::errTitle = "ERROR: Bond Settlement date";
        return;
    }
    dMatu = DateBrain(maturity);
    if (bError) {
        Global_Variables::errTitle = "ERROR: Bond Maturity date";
        return;
    }
    // Whatever the walk counts in, the order of the dates is a matter of days.
    if (dMatu.DaysTotal("ACT") <= dSett.DaysTotal("ACT")) {
        Global_Methods::SetError("ERROR: Bond incompatible dates", "Maturity Date can't be before of Settlement Date");
        return;
    }
    bSemi = semiannual;
    b360 = days360;
    xYtm = ytm;
    xPrice = price;
    xCall = redemption;
    xCpn = coupon;

    const std::string basis = b360 ? "360" : "ACT";
    const double months = 12 / PeriodsPerYear();
    double g = dMatu.DaysTotal(basis);
    const double s = dSett.DaysTotal(basis);
    double m = 0;
    xN = 0;
    // Each step starts from the last coupon date found. On 30/360 two
    // different days can share a day number, so the walk always takes at
    // least one step and the period around settlement is never empty.
    while (s < g || xN == 0) {
        m = g;
        dMatu.AddMonths(-months);
        if (bError) {
            // The coupon dates run back past the first year the calendar holds.
            Global_Variables::errTitle = "ERROR: Bond Settlement date";
            return;
        }
        xN += 1;
        g = dMatu.DaysTotal(basis);
    }
    xA = s - g;
    xDSC = m - s;
}

double BondBrain::Price(double rate) {
    const double c = PeriodsPerYear();
    const double y = rate / 100 / c;
    if (y <= -1) {
        bError = true;
        Global_Variables::errMsg = "Yield can't be \u2264 -100%";
    }
    const double E = xDSC + xA;
    const double accrued = xA * xCpn / E / c;
    if (xN <= 1) return (xCpn / c + xCall) / (1 + xDSC * y / E) - accrued;
    double sum = 0;
    for (double k = 1; k <= xN; k += 1) sum += (xCpn / c) / std::pow(1 + y, k - 1 + xDSC / E);
    sum += xCall / std::pow(1 + y, xN - 1 + xDSC / E);
    return sum - accrued;
}

double BondBrain::Yield() {
    const auto P = [this](double x) { return Price(x) - xPrice; };
    const auto fail = [this](const char* detail) {
        bError = true;
        Global_Variables::errMsg = detail;
        return xYtm;
    };
    double x0 = xYtm, x1 = xYtm + 1;
    double f0 = P(x0);
    if (bError) return xYtm;
    double f1 = P(x1);
    if (bError) return xYtm;
    if (!std::isfinite(f0) || !std::isfinite(f1)) return fail("The first guess 'i' gives no price in range");

    // A trial below -100% a period, or so close to it that the price
    // overflows, is pulled toward 0; all pulls of one search share one bound.
    int64_t pulls = 0;
    double x = x1, f = f1;
    for (int64_t it = 0; it < Global_Variables::maxIteration; ++it) {
        if (f0 * f1 < 0) {
            x = (x0 + x1) / 2;
        } else if (f0 == f1) {
            x = x0 + 100 * std::fabs(x1 - x0);
        } else {
            double step = f0 * (x1 - x0) / (f1 - f0);
            // A secant step longer than 100 times the distance of its two
            // points is cut to that length, keeping its direction.
            if (std::fabs(step) > 100 * std::fabs(x1 - x0)) step = 100 * step * std::fabs(x1 - x0) / std::fabs(step);
            x = x0 - step;
        }
        if (!std::isfinite(x)) return fail("No yield gives this price: the search ran out of range");
        f = P(x);
        while (bError || !std::isfinite(f)) {
            if (++pulls > Global_Variables::maxIteration)
                return fail("No yield gives this price: the search ran out of range");
            bError = false;
            x = 0.99 * x;
            f = P(x);
        }
        if (std::fabs(f) < 1e-99) break;
        const double a = std::fabs(f), a0 = std::fabs(f0), a1 = std::fabs(f1);
        if (f0 * f < 0) {
            x1 = x, f1 = f;
        } else if (f1 * f < 0) {
            x0 = x, f0 = f;
        } else if ((a < a0 && a0 < a1) || (a0 < a && a < a1)) {
            x1 = x, f1 = f;
        } else if ((a < a1 && a1 < a0) || (a1 < a && a < a0)) {
            x0 = x, f0 = f;
        } else if (x == x0 || x == x1) {
            break;
        } else {
            x0 = x, f0 = f;
        }
    }
    // The search ends on a root when the price matches far below the shown
    // digits, or when a sign change is pinned between neighbouring yields.
    const bool matched = std::fabs(f) <= 1e-9 * std::max(1.0, std::fabs(xPrice));
    const bool pinned = f0 * f1 < 0 && std::fabs(x1 - x0) <= 1e-9 * std::max(1.0, std::fabs(x));
    if (!matched && !pinned) return fail("No yield gives this price: the search did not converge");
    xYtm = x;
    return x;
}

void BondBrain::Acrrued() {
    xAccr = xCpn * xA / (xA + xDSC) / PeriodsPerYear();
    xFpfr = xDSC / (xA + xDSC);
}
