#pragma once
// A bond that redeems at a given value per 100 and pays its coupon once or
// twice a year: the coupon period that holds the settlement date, the clean
// price at a yield, the yield at a price, and the accrued interest.

#include "finance/DateBrain.h"

class BondBrain {
public:
    bool bSemi = false;  // two coupons a year
    bool b360 = false;   // 30/360 days in the coupon walk, else actual days
    DateBrain dSett;
    DateBrain dMatu;  // after the walk: the coupon date on or before settlement
    double xCpn = 0;   // annual coupon per 100
    double xCall = 0;  // redemption per 100
    double xA = 0;     // days from the last coupon date to settlement
    double xDSC = 0;   // days from settlement to the next coupon date
    double xYtm = 0;   // yield in percent a year: first guess and result
    double xPrice = 0;  // the price whose yield is sought
    double xN = 0;      // coupon dates after settlement, maturity included
    double xAccr = 0;   // accrued interest per 100
    double xFpfr = 0;   // fraction of the period from settlement to the next coupon

    // Reads both dates and walks back from maturity in coupon periods. A
    // failure sets the whole error triple and leaves the bond unusable.
    BondBrain(double ytm, double price, double settlement, double maturity, double coupon, double redemption,
              bool semiannual, bool days360);

    // Clean price per 100 at a yield in percent a year. A yield at or below
    // -100% a period sets bError and the detail; the result is then void.
    double Price(double rate);
    // The yield at which Price is xPrice, also kept in xYtm. A search that
    // finds none sets bError and the detail and keeps xYtm.
    double Yield();
    void Acrrued();

private:
    double PeriodsPerYear() const { return bSemi ? 2 : 1; }
};
