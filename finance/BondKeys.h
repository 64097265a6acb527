#pragma once
// The bond keys: settlement date in Y, maturity date in X, annual coupon in
// PMT; semiannual coupons, actual days, redemption at 100.

namespace Calculator {

void Key4221();  // f PRICE: price and accrued interest at the yield in i
void Key4222();  // f YTM: yield at the price in PV

}  // namespace Calculator
