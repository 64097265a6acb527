/*
 * Turns the operand text of a register key into a checked register number and writes indexes for
 * refusal messages and tape rows. OperandIndex keeps the value a double, and CheckRegister tests
 * it against lo..hi before any cast. On refusal, CheckRegister builds its message with IndexText.
 */
#include "keys/RegisterIndex.h"

#include <charconv>
#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"

namespace Calculator {

namespace {
// The largest magnitude below 2^63 that a double holds exactly.
constexpr double kInt64Edge = 9223372036854774784.0;
}  // namespace

double OperandIndex(const std::string& operand, double offset) {
    const double t = std::trunc(NumText::Val(operand) + offset);
    return t == 0.0 ? 0.0 : t;  // -0.5 names register 0, and says so without a sign
}

std::optional<size_t> CheckRegister(double index, int64_t lo, int64_t hi, const std::string& title) {
    // The range test must come first: casting a NaN, infinite or too large double to size_t is
    // undefined behaviour.
    if (Global_Methods::InRange(index, static_cast<double>(lo), static_cast<double>(hi)))
        return static_cast<size_t>(index);
    Global_Methods::SetError(title, "Invalid register index " + IndexText(index));
    return std::nullopt;
}

std::string IndexText(double index) {
    // The bound keeps the int64_t cast defined. For example, 1e19 lies past it and is written by
    // NumText::Invariant instead.
    if (Global_Methods::InRange(index, -kInt64Edge, kInt64Edge)) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(std::trunc(index)));
        return std::string(buf, res.ptr);
    }
    if (std::isinf(index)) return index < 0 ? "-\u221E" : "\u221E";
    if (std::isnan(index)) return "NaN";
    return NumText::Invariant(index);
}

std::string RegisterNumber(size_t r, size_t minDigits) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, r);
    std::string digits(buf, res.ptr);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return digits;
}

}  // namespace Calculator
