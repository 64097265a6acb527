#pragma once
// Reading a key-code string ("25", "42|26", "43|33|005"). A program line may
// come from a file, so every reader goes through here: any text at all splits
// into fields and yields values without a cast of an out-of-range double.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StepCode {

struct Fields {
    size_t count = 0;                      // 0 for "", else the "|"-separated fields
    std::array<std::string_view, 3> text;  // the first three fields, views into the code
};

Fields Split(std::string_view code);

// The parts the line views lay out: three fields give a, b, c; two give b, c;
// one field, or four and more, give c as the whole code.
struct Parts {
    std::string_view a, b, c;
};
Parts LineParts(std::string_view code, const Fields& f);

// The value of one field: its leading number (a field without one is 0),
// truncated toward zero. Nothing when that is not a whole number of at most
// nine digits, so no table can ever match a huge or non-finite field.
std::optional<int64_t> Value(std::string_view field);

// 100 x first + second, the number by which a three-field step names its
// operation (4333 GTO, 4440 STO + ...); nothing when either value is missing.
std::optional<int64_t> Pair(std::string_view first, std::string_view second);

// A line number as the display writes it: at least three digits, "-" in
// front of a negative number; `plus` puts "+" in front of the others.
std::string LineNumber(int64_t line, bool plus = false);

}  // namespace StepCode
