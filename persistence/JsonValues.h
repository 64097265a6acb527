#pragma once
// Numbers taken from a JSON file the way every file of the calculator takes
// them: nothing that is not finite, and whole numbers that keep every digit
// the file wrote.

#include <QJsonValue>
#include <cstdint>
#include <optional>

namespace JsonValues {

// A finite number; nothing for anything else.
std::optional<double> Number(const QJsonValue& v);

// A 64-bit integer: written integers keep every digit, a fraction is cut
// toward zero; nothing for a number beyond 64 bits or a value that is no
// number.
std::optional<int64_t> Whole(const QJsonValue& v);

}  // namespace JsonValues
