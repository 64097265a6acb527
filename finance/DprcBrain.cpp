/*
 * Computes the depreciation of one asked year, or a whole-life schedule, from the basis, salvage,
 * life, factor and year set on the object beforehand. Each public entry first runs CheckData,
 * which clears bError and records every failing input. YearOf and Schedule then walk the years
 * from the first, carrying the remaining depreciable value and book value down, each year's amount
 * rounded to the display decimals. The year that reaches the life takes whatever is left, so no
 * rounding difference remains.
 */
#include "finance/DprcBrain.h"

#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"

namespace {

// Rounds to nDecs decimals, so the depreciation amounts change with the display setting.
double Rounded(double x) { return Global_Methods::roundTo(x, Settings_Vars::nDecs); }

void Fail(const std::string& detail) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = detail;
}

}  // namespace

bool DprcBrain::CheckData() {
    // Cleared first, so the result reflects only these checks.
    Global_Variables::bError = false;
    const double life = iLife, year = iYear, basis = xBasis, salv = xSalv;
    // Written so that a value that is no number fails the check too.
    if (!(life > 0)) Fail("Useful 'Life' should > 0");
    if (life > static_cast<double>(Global_Variables::maxlistsize))
        Fail("Useful 'Life' Overflow. 'n' > allowed size (999)");
    if (!(year > 0) || year != std::floor(year)) Fail("'Yr#' should be an Integer > 0");
    if (!(basis > 0)) Fail("'Basis' should be > 0.0");
    if (!(salv >= 0)) Fail("'Salv' should be \u2265 0.0");
    if (basis < salv) Fail("'Basis' should be > 'Salv'");
    return Global_Variables::bError;
}

// A basis of 10000 at 20 % gives 2000.
double DprcBrain::CalcAcrs() const { return xBasis * xAcrs / 100; }

void DprcBrain::Cal_SL() { YearOf(Method::SL); }
void DprcBrain::Cal_SOYD() { YearOf(Method::SOYD); }
void DprcBrain::Cal_DB() { YearOf(Method::DB); }

void DprcBrain::YearOf(Method method) {
    static const char* const titles[] = {"ERROR: 'SL' calculation", "ERROR: 'SOYD' calculation",
                                         "ERROR: 'DB' calculation"};
    const char* title = titles[static_cast<int>(method)];
    if (CheckData()) return;
    const double B = xBasis, S = xSalv, L = iLife, Y = iYear;
    dRDV = B - S;
    dRBV = B;
    dDEP = 0;
    // A year past the life's last, partial year depreciates nothing: a life of 4.5 has a year 5
    // but no year 6.
    if (Y > std::ceil(L)) {
        dDEP = 0;
        dRDV = 0;
        return;
    }
    if (L <= 1 && Y == 1) {
        dDEP = dRDV;
        dRDV = 0;
        return;
    }
    // Past the checks the year is a whole number of 1 to ceil(life) <= 999.
    if (!Global_Methods::InRange(Y, 1, static_cast<double>(Global_Variables::maxlistsize))) return;
    const int64_t lastYear = static_cast<int64_t>(Y);

    const double slAmount = Rounded((B - S) / L);
    const double W = std::floor(L);
    // Sum of the years' digits for a life with a fraction: a life of 4.5 counts 4.5 + 3.5 + 2.5 +
    // 1.5 + 0.5, which is (4 + 1) * (4 + 1) / 2 = 12.5; a whole life of 5 gives 15.
    const double soydDivisor = (W + 1) * (W + 2 * (L - W)) / 2;
    // A factor of 200 over a life of 5 takes 40 % of the remaining book value each year.
    const double dbRate = xFact / 100 / L;
    for (int64_t k = 1; k <= lastYear;) {
        const double kk = static_cast<double>(k);
        switch (method) {
            case Method::SL: dDEP = slAmount; break;
            case Method::SOYD: dDEP = Rounded((L - kk + 1) * (B - S) / soydDivisor); break;
            case Method::DB: dDEP = Rounded(dRBV * dbRate); break;
        }
        // The last year, whole or a fraction, takes the rest with every
        // rounding difference of the years before.
        if (kk >= L) dDEP = dRDV;
        dRDV -= dDEP;
        dRBV -= dDEP;
        ++k;
        // Stops the walk once the year counter passes maxlistsize.
        if (k > Global_Variables::maxlistsize) {
            Global_Methods::SetError(title, "To long calculation. Review data");
            return;
        }
    }
    // A large factor makes declining balance swing without bound; such a
    // result is refused rather than put on the stack.
    if (!std::isfinite(dDEP) || !std::isfinite(dRDV) || !std::isfinite(dRBV))
        Global_Methods::SetError(title, "Result out of range. Review data");
}

void DprcBrain::List_SL() { Schedule(Method::SL); }
void DprcBrain::List_SOYD() { Schedule(Method::SOYD); }
void DprcBrain::List_DB() { Schedule(Method::DB); }

void DprcBrain::Schedule(Method method) {
    depList.clear();
    if (CheckData()) return;
    const double B = xBasis, S = xSalv, L = iLife;
    dRDV = B - S;
    dRBV = B;
    dDEP = Rounded((B - S) / L);
    depList.push_back("Year\tDEP\tRDV\tRBV");
    // The life is at most 999 after the checks.
    const double W = std::floor(std::fabs(L));
    if (!Global_Methods::InRange(W, 0, static_cast<double>(Global_Variables::maxlistsize))) return;
    // The schedule has floor(life) rows, and row floor(life) takes the remaining depreciable
    // value, so a life of 4.5 ends in year 4.
    const int64_t years = static_cast<int64_t>(W);
    for (int64_t y = 1; y <= years; ++y) {
        const double yy = static_cast<double>(y);
        double amount = dDEP;
        if (method == Method::SOYD) amount = Rounded((W - yy + 1) * (B - S) / ((L + 1) * L / 2));
        if (method == Method::DB) amount = Rounded(dRBV * (xFact / 100 / L));
        if (yy >= W) amount = dRDV;
        dRDV -= amount;
        dRBV -= amount;
        dDEP = amount;
        // The year is written as plain invariant digits and the amounts in the display format,
        // tab-separated like the header.
        depList.push_back(NumText::Invariant(yy) + "\t" + Global_Methods::Display(dDEP) + "\t" +
                          Global_Methods::Display(dRDV) + "\t" + Global_Methods::Display(dRBV));
    }
}
