// The number functions the keys and the financial solvers share: their
// results, the error texts each one writes and the fallback it returns.

#include <cmath>
#include <limits>

#include "engine/NumberText.h"
#include "tests/core/TestSupport.h"

namespace {

using namespace Global_Methods;
using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

// The largest finite double, used to check that intPart and fracPart stay in range.
constexpr double kMax = std::numeric_limits<double>::max();

// A failure case: the call, what it returns and the texts it leaves. A
// function that writes no title leaves the sentinel standing.
struct FailCase {
    const char* name;
    // The table's lambdas capture nothing, so they convert to this plain function pointer.
    double (*call)();
    double result;
    const char* title;
    const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class NumberFunctionFailure : public EngineTest, public ::testing::WithParamInterface<FailCase> {};

// The title is preset before each call, so a row that expects "caller's title" shows the function
// left the title alone.
TEST_P(NumberFunctionFailure, SetsTheTextsOfItsContract) {
    const FailCase& c = GetParam();
    errTitle = "caller's title";
    const double r = c.call();
    EXPECT_TRUE(bError);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(errTitle, c.title);
    EXPECT_EQ(errMsg, c.message);
}

// divideBy and raiseTo return their first argument and set only the message. logFn and factorial
// set a title as well. logFn returns 0 for an argument outside its domain but returns x for an
// unknown function name. A divisor of -0.0 counts as zero. The message repeats the function name
// as it was given.
const FailCase kFailures[] = {
    {"divide_by_zero", [] { return divideBy(5, 0); }, 5, "caller's title", "Division by 0.0"},
    {"divide_by_negative_zero", [] { return divideBy(5, -0.0); }, 5, "caller's title", "Division by 0.0"},
    {"negative_to_fraction", [] { return raiseTo(-8, 1.0 / 3); }, -8, "caller's title",
     "Negative Number Raised to a Non-integer Exponent"},
    {"zero_to_negative", [] { return raiseTo(0, -1); }, 0, "caller's title", "0.0 Raised to a Negative Exponent"},
    {"zero_to_zero", [] { return raiseTo(0, 0); }, 0, "caller's title", "0.0 Raised to 0.0"},
    {"ln_of_zero", [] { return logFn(0, "LN"); }, 0, "ERROR: Illegal argument", "'LN' of a x \u2264 0"},
    {"lnp1_of_minus_one", [] { return logFn(-1, "LNP1"); }, 0, "ERROR: Illegal argument",
     "'LNP1' of a x \u2264 0"},
    {"log_of_negative", [] { return logFn(-5, "LOG"); }, 0, "ERROR: Illegal argument", "'LOG' of a x \u2264 0"},
    {"log2_of_zero", [] { return logFn(0, "log2"); }, 0, "ERROR: Illegal argument", "'log2' of a x \u2264 0"},
    {"unknown_function", [] { return logFn(4, "SQRT"); }, 4, "ERROR: Illegal function", "'SQRT' doesn't exist"},
    {"factorial_of_fraction", [] { return factorial(3.5, true); }, 3.5, "ERROR: Illegal argument",
     "Argument should be an integer > 0"},
    {"factorial_of_negative", [] { return factorial(-2, true); }, -2, "ERROR: Illegal argument",
     "Argument should be an integer > 0"},
};

INSTANTIATE_TEST_SUITE_P(Functions, NumberFunctionFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    double (*call)();
    const char* value;  // shortest invariant text of the exact double expected
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class NumberFunctionValue : public EngineTest, public ::testing::WithParamInterface<ValueCase> {};

// The result is compared as its invariant text, so a mismatch shows the digits, and the text pins
// the exact double.
TEST_P(NumberFunctionValue, GivesTheExactDouble) {
    const ValueCase& c = GetParam();
    const double r = c.call();
    EXPECT_FALSE(bError);
    EXPECT_EQ(NumText::Invariant(r), c.value);
}

// intPart first rounds to eleven significant digits and then truncates. 2.99999999999 has twelve
// digits and becomes 3, while 2.9999999999 stays below 3 and gives 2. 123456789012.7 becomes
// 123456789010. roundTo allows at most twelve decimals and treats a negative count as zero.
// factorial is exact only at 0; other values come from an approximation, for example 5 gives
// 119.9999999999999.
const ValueCase kValues[] = {
    {"divide", [] { return divideBy(1, 4); }, "0.25"},
    {"negative_base_whole_power", [] { return raiseTo(-2, 3); }, "-8"},
    {"zero_to_positive", [] { return raiseTo(0, 2); }, "0"},
    {"int_truncates_toward_zero", [] { return intPart(-7.9); }, "-7"},
    {"int_removes_noise", [] { return intPart(2.99999999999); }, "3"},
    {"int_keeps_ten_nines", [] { return intPart(2.9999999999); }, "2"},
    {"int_eleven_digits_first", [] { return intPart(12345678901.9); }, "12345678902"},
    {"int_twelve_digits", [] { return intPart(123456789012.7); }, "123456789010"},
    {"int_zero", [] { return intPart(0); }, "0"},
    {"int_negative_zero_has_no_sign", [] { return intPart(-0.4); }, "0"},
    // The eleven-digit rounding of the largest doubles would step past the
    // double range: the whole part stays the largest double.
    {"int_top_of_range", [] { return intPart(kMax); }, "1.7976931348623157e+308"},
    {"int_bottom_of_range", [] { return intPart(-1.797693134862e308); }, "-1.7976931348623157e+308"},
    {"frac_negative", [] { return fracPart(-7.25); }, "-0.25"},
    {"frac_top_of_range", [] { return fracPart(kMax); }, "0"},
    {"ln_of_e", [] { return logFn(2.718281828459045, "ln"); }, "1"},
    {"log_is_a_quotient", [] { return logFn(1000, "LOG"); }, "2.9999999999999996"},
    {"alog2", [] { return logFn(3, "ALOG2"); }, "8"},
    {"alog", [] { return logFn(2, "alog"); }, "100"},
    {"exp_of_zero", [] { return logFn(0, "EXP"); }, "1"},
    {"round_half_away_negative", [] { return roundTo(-1.2367, 2); }, "-1.24"},
    {"round_to_whole", [] { return roundTo(1234.5678, 0); }, "1235"},
    {"round_tiny_negative_to_zero", [] { return roundTo(-0.001, 2); }, "0"},
    {"round_at_most_twelve", [] { return roundTo(1.23456789012345, 15); }, "1.234567890123"},
    {"round_negative_count_is_zero", [] { return roundTo(2.5, -3); }, "3"},
    // The same decimal tie rule as FIX, at every magnitude.
    {"round_tie_decimal", [] { return roundTo(1.005, 2); }, "1.01"},
    {"round_tie_large", [] { return roundTo(2345678.125, 2); }, "2345678.13"},
    {"round_tie_negative", [] { return roundTo(-2.675, 2); }, "-2.68"},
    {"factorial_zero_exact", [] { return factorial(0, true); }, "1"},
    {"factorial_5", [] { return factorial(5, true); }, "119.9999999999999"},
    {"factorial_6", [] { return factorial(6, true); }, "720.0000000000125"},
    {"factorial_10", [] { return factorial(10, true); }, "3628800.0000031916"},
};

INSTANTIATE_TEST_SUITE_P(Functions, NumberFunctionValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A ratio within 1e-9 of the expected value checks the approximation near the top of the display
// range.
TEST_F(EngineTest, FactorialOf69IsTheGammaApproximation) {
    EXPECT_NEAR(factorial(69, true) / 1.711224524e98, 1.0, 1e-9);
    EXPECT_FALSE(bError);
}

// intPart rounds 2.99999999999 up to 3, so fracPart gives about -1e-11: below zero but above
// -1e-10.
TEST_F(EngineTest, FractionOfAValueIntRoundedUpHasTheOppositeSign) {
    const double f = fracPart(2.99999999999);
    EXPECT_LT(f, 0);
    EXPECT_GT(f, -1e-10);
}

// With bError already set, raiseTo returns the base unchanged and keeps the earlier message, so
// the flag must be clear before a power can be computed.
TEST_F(EngineTest, APendingFailureSuppressesThePower) {
    bError = true;
    errMsg = "earlier";
    EXPECT_EQ(raiseTo(2, 3), 2);
    EXPECT_EQ(errMsg, "earlier");
}

// logFn writes its title and message even on success while bError stays false, so only bError
// tells whether it failed.
TEST_F(EngineTest, LogWritesItsTextsEvenWhenItSucceeds) {
    errTitle = "before";
    EXPECT_EQ(logFn(2.718281828459045, "LN"), 1);
    EXPECT_FALSE(bError);
    EXPECT_EQ(errTitle, "ERROR: Illegal argument");
    EXPECT_EQ(errMsg, "'LN' of a x \u2264 0");
}

// The other functions leave both texts untouched when they succeed.
TEST_F(EngineTest, SuccessfulFunctionsWriteNoTexts) {
    errTitle = "title";
    errMsg = "message";
    divideBy(1, 2);
    raiseTo(2, 2);
    factorial(4, true);
    roundTo(1.5, 0);
    intPart(1.5);
    EXPECT_FALSE(bError);
    EXPECT_EQ(errTitle, "title");
    EXPECT_EQ(errMsg, "message");
}

}  // namespace
