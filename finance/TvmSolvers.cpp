// The five time-value-of-money solvers and the compound-interest factors.
// Every solver reads the other registers and writes its own one, unrounded,
// only when it succeeds; a failure goes through the error triple.

#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "engine/TvmBrain.h"

namespace {

using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

// A register never holds -0: it would show as a negative zero.
double Settle(double v) { return v == 0.0 ? 0.0 : v; }

// Stores a solver's result, or refuses a value that is not a finite number
// (an overflowing power, a division that came out infinite).
void StoreFinite(double& reg, double value, const char* title) {
    if (Global_Methods::FiniteResult(value, title)) reg = Settle(value);
}

bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

}  // namespace

TvmBrain::Periods TvmBrain::SplitN() const {
    if (Settings_Vars::bDecPer) return {N, 0.0};
    const double w = Global_Methods::intPart(N);
    return {w, N - w};
}

double TvmBrain::AdjustedPV(double i, const Periods& p) const {
    if (p.f == 0.0) return PV;
    return Odd ? PV * std::pow(1 + i, p.f) : PV * (1 + i * p.f);
}

double TvmBrain::PVforRate(double rate, const Periods& p) const {
    // At 0 % the general formula's limit: the payments of the whole periods
    // only, the same count the payment and future-value solvers use. Counting
    // the odd fraction here too would make the i search's residual jump at
    // 0 % and pass the jump off as a root.
    if (rate == 0) return -(PMT * p.w + FV);
    const double x = rate / 100;
    if (x <= -1) {
        bError = true;
        return 0;
    }
    const double a = -(1 + (Begin ? x : 0.0));
    // The base is positive here, so the plain power cannot fail; one power per
    // call keeps the 2000-step bisection cheap.
    const double v = std::pow(1 + x, p.w);
    const double pv = a * PMT * (1 - 1 / v) / x - FV / v;
    if (p.f == 0.0) return pv;
    return Odd ? pv / std::pow(1 + x, p.f) : pv / (1 + x * p.f);
}

double TvmBrain::PVforRate(double rate) { return PVforRate(rate, SplitN()); }

void TvmBrain::CalcPV() {
    constexpr const char* kTitle = "ERROR: 'PV' calculation";
    errTitle = kTitle;
    if (xI / 100 <= -1) {
        Global_Methods::SetError(kTitle, "Can't calculate 'PV' with 'i' \u2264 -100%");
        return;
    }
    const double v = PVforRate(xI);
    if (!bError) StoreFinite(PV, v, kTitle);
}

void TvmBrain::CalcN() {
    constexpr const char* kTitle = "ERROR: 'N' calculation";
    errTitle = kTitle;
    const double i = xI / 100;
    if (i == 0 && PMT == 0) {
        Global_Methods::SetError(kTitle, "Can't calculate 'N' with 'i' = 0% & 'PMT' = 0.0");
        return;
    }
    if (i <= -1) {
        Global_Methods::SetError(kTitle, "Can't calculate 'N' with 'i' \u2264 -100%");
        return;
    }
    if (i == 0) {
        StoreFinite(N, -(PV + FV) / PMT, kTitle);
        return;
    }
    double b = PMT / i;
    if (Begin) b = (1 + i) * b;
    if (!Global_Methods::FiniteResult(b, kTitle)) return;
    const double c = Global_Methods::divideBy(b - FV, b + PV);
    if (bError) return;
    // From here the logarithm owns the title: a failure is an illegal argument.
    const double l1 = Global_Methods::logFn(c, "LN");
    if (bError) return;
    const double l2 = Global_Methods::logFn(1 + i, "LN");
    if (bError) return;
    const double q = Global_Methods::divideBy(l1, l2);
    if (bError) return;
    StoreFinite(N, q, kTitle);
}

void TvmBrain::CalcI() {
    constexpr const char* kTitle = "ERROR: 'I%YR' calculation";
    errTitle = kTitle;
    const struct {
        bool holds;
        const char* message;
    } checks[] = {
        {N == 0, "Can't calculate. 'N' = 0"},
        {SameSign(PV, PMT) && SameSign(PMT, FV), "Can't calculate. 'PV', 'PMT' & 'FV' of same sign"},
        {PMT == 0 && SameSign(PV, FV), "Can't calculate. 'PMT' = 0 and 'PV','FV' of same sign"},
        {PV == 0 && SameSign(PMT, FV), "Can't calculate. 'PV' = 0 and 'PMT', 'FV' of same sign"},
        {FV == 0 && SameSign(PV, PMT), "Can't calculate. 'FV' = 0 and 'PV', 'PMT' of same sign"},
        {PV == 0 && (PMT == 0 || FV == 0), "Can't calculate. 'PV' = 0 and 'PMT' or 'FV' equal 0"},
        {PMT == 0 && (PV == 0 || FV == 0), "Can't calculate. 'PMT' = 0 and 'PV' or 'FV' equal 0"},
        {FV == 0 && (PV == 0 || PMT == 0), "Can't calculate. 'FV' = 0 and 'PV' or 'PMT' equal 0"},
    };
    // Every check runs; the last one that holds is the one reported.
    for (const auto& c : checks) {
        if (c.holds) {
            bError = true;
            errMsg = c.message;
        }
    }
    if (bError) return;

    // The search works above -100 %; a guess at or below it starts at -99 and
    // stays there even when no rate is found.
    if (xI <= -100) xI = -99;
    const Periods per = SplitN();
    auto g = [&](double r) { return IResidual(r, per); };

    struct End {
        double r, g;
    };
    const double G = xI;
    const End A{-99, g(-99)}, B{0, g(0)}, C{G, g(G)}, D{999, g(999)};

    // Brackets around the guess first, so that of several rates the one the
    // user aimed at is found. A point whose residual is exactly 0 is itself a
    // rate: it is taken where it ends a pair without a sign change, or where it
    // lies inside the bracket chosen. Bisecting towards it instead would only
    // find the rounding noise around it (at 0 % the annuity factor cancels).
    const End pairs[][2] = {{C, D}, {C, B}, {C, A}, {B, D}, {B, A}, {A, D}};
    bool found = false;
    End lo{}, hi{};
    for (const auto& pr : pairs) {
        if (pr[0].g * pr[1].g < 0) {
            lo = pr[0].r < pr[1].r ? pr[0] : pr[1];
            hi = pr[0].r < pr[1].r ? pr[1] : pr[0];
            found = true;
            break;
        }
        for (const End& e : pr) {
            if (e.g == 0) {
                xI = Settle(e.r);
                return;
            }
        }
    }
    if (found) {
        for (const End& e : {A, B, C, D}) {
            if (e.g == 0 && e.r > lo.r && e.r < hi.r) {
                xI = Settle(e.r);
                return;
            }
        }
    }
    if (!found) {
        // Scan upward from -99 % for the first sign change: the lowest rate.
        End q = A;
        for (double p = -99 + 0.01; p < 999; p += 1) {
            const End e{p, g(p)};
            if (e.g == 0) {
                xI = Settle(p);
                return;
            }
            if (q.g * e.g < 0) {
                lo = q;
                hi = e;
                found = true;
                break;
            }
            q = e;
        }
        if (!found) {
            bError = true;
            errMsg = "No Solution in the range -99% to 999%. Review the values.";
            return;
        }
    }

    // Plain bisection to the iteration limit: once lo and hi are neighbouring
    // doubles the midpoint repeats and the remaining steps change nothing.
    double m = lo.r;
    for (int64_t it = 0; it < Global_Variables::maxIteration; ++it) {
        m = (lo.r + hi.r) / 2;
        const double gm = g(m);
        if (std::fabs(gm) < 1e-99 || std::fabs(hi.r - lo.r) < 1e-99) break;
        if (lo.g * gm < 0) {
            hi = {m, gm};
        } else if (hi.g * gm < 0) {
            lo = {m, gm};
        } else {
            if (m == lo.r || m == hi.r) break;
            lo = {m, gm};
        }
    }
    xI = Settle(m);
}

void TvmBrain::CalcPMT() {
    constexpr const char* kTitle = "ERROR: 'PMT' calculation";
    errTitle = kTitle;
    const double i = xI / 100;
    if (N == 0) Global_Methods::SetError(kTitle, "Can't calculate 'PMT' with 'N' = 0");
    if (i <= -1) Global_Methods::SetError(kTitle, "Can't calculate 'PMT' with 'i' \u2264 -100%");
    if (bError) return;
    const Periods per = SplitN();
    // Without a whole period there is no payment to solve for: the formula
    // would divide by zero.
    if (per.w == 0) {
        Global_Methods::SetError(kTitle, "Can't calculate 'PMT' with |'N'| < 1");
        return;
    }
    const double c = 1 + (Begin ? i : 0.0);
    const double pv = AdjustedPV(i, per);
    double pmt = 0;
    if (i == 0) {
        pmt = -(pv + FV) / per.w;
    } else {
        const double v = std::pow(1 + i, -per.w);
        pmt = -(v * FV + pv) * i / (1 - v) / c;
    }
    StoreFinite(PMT, pmt, kTitle);
}

void TvmBrain::CalcFV() {
    constexpr const char* kTitle = "ERROR: 'FV' calculation";
    errTitle = kTitle;
    const double i = xI / 100;
    if (i <= -1) {
        Global_Methods::SetError(kTitle, "Can't calculate 'FV' with 'i' \u2264 -100%.");
        return;
    }
    const double c = 1 + (Begin ? i : 0.0);
    const Periods per = SplitN();
    const double pv = AdjustedPV(i, per);
    double fv = 0;
    if (i == 0) {
        fv = -(PMT * per.w + pv);
    } else {
        const double v = std::pow(1 + i, -per.w);
        fv = -(c * PMT * (1 - v) / i + pv) / v;
    }
    StoreFinite(FV, fv, kTitle);
}

namespace {

// (1 + i)^n with n whole, under the factor's title; 0 after a failure.
double Growth(double xI, double n, const char* title) {
    errTitle = title;
    const double v = Global_Methods::raiseTo(1 + xI / 100, n);
    return bError ? 0.0 : v;
}

// A factor's result, or a failure when it is not a finite number.
double Factor(double value, const char* title) {
    return Global_Methods::FiniteResult(value, title) ? Settle(value) : 0;
}

constexpr const char* kZeroGrowth = "(1 + I\u00F7100)^N = 0";
constexpr const char* kZeroInterest = "Interest = 0";

}  // namespace

double TvmBrain::Tvm_SPPV() {
    constexpr const char* kTitle = "ERROR: 'SPPV' calculation";
    const double v = Growth(xI, N, kTitle);
    if (bError) return 0;
    if (v == 0) {
        Global_Methods::SetError(kTitle, kZeroGrowth);
        return 0;
    }
    return Factor(1 / v, kTitle);
}

double TvmBrain::Tvm_SPFV() {
    constexpr const char* kTitle = "ERROR: 'SPFV' calculation";
    const double v = Growth(xI, N, kTitle);
    if (bError) return 0;
    return Factor(v, kTitle);
}

double TvmBrain::Tvm_USPV() {
    constexpr const char* kTitle = "ERROR: 'USPV' calculation";
    const double v = Growth(xI, N, kTitle);
    if (bError) return 0;
    if (v == 0) Global_Methods::SetError(kTitle, kZeroGrowth);
    else if (xI == 0) Global_Methods::SetError(kTitle, kZeroInterest);
    if (bError) return 0;
    return Factor((v - 1) * 100 / xI / v, kTitle);
}

double TvmBrain::Tvm_USFV() {
    // The uniform-series factors share one title.
    constexpr const char* kTitle = "ERROR: 'USPV' calculation";
    const double v = Growth(xI, N, kTitle);
    if (bError) return 0;
    if (xI == 0) {
        Global_Methods::SetError(kTitle, kZeroInterest);
        return 0;
    }
    return Factor((v - 1) * 100 / xI, kTitle);
}
