#pragma once
// Net present value and internal rate of return of the cash flows kept in the
// storage registers: flow j in StoReg[j] repeated Nj[j] times (at least once),
// flows 0 to n, n being the n register. Rates are in percent per period.

namespace Global_Methods {

// Present value of flows 0..n at `rate`. Sets the title "ERROR: 'NPV'
// calculation" on every call; refuses an n that is not a whole number from 1
// to 99, a rate at or below -100 % and a value beyond the range of a double.
double cfloNPV(double rate);

// The rate at which cfloNPV equals `target`, searched from `guess`. Its two
// entry refusals (n, guess at or below -100 %) keep the title the caller
// wrote before the call; failures of the search itself carry the present
// value's title. On failure the result is only the last estimate, which a
// caller must not store.
double cfloRateFor(double target, double guess);

}  // namespace Global_Methods

namespace CashFlow {

// Global_Methods::roundTo(x, 10), to the bit, without the decimal text for
// the values a rate search mostly meets.
double Round10(double x);

}  // namespace CashFlow
