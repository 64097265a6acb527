#include "engine/StepCode.h"

#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"

namespace StepCode {

Fields Split(std::string_view code) {
    Fields f;
    if (code.empty()) return f;
    size_t start = 0;
    while (true) {
        size_t bar = code.find('|', start);
        std::string_view field = code.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (f.count < f.text.size()) f.text[f.count] = field;
        ++f.count;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return f;
}

Parts LineParts(std::string_view code, const Fields& f) {
    if (f.count == 3) return {f.text[0], f.text[1], f.text[2]};
    if (f.count == 2) return {{}, f.text[0], f.text[1]};
    return {{}, {}, code};
}

std::optional<int64_t> Value(std::string_view field) {
    // Nearly every field a run meets is one to three plain digits; read those
    // directly and leave everything else to the general reader.
    if (!field.empty() && field.size() <= 3) {
        int64_t v = 0;
        bool digits = true;
        for (char c : field) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits) return v;
    }
    double v = std::trunc(NumText::Val(field));
    if (!Global_Methods::InRange(v, -999999999.0, 999999999.0)) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<int64_t> Pair(std::string_view first, std::string_view second) {
    auto a = Value(first);
    auto b = Value(second);
    if (!a || !b) return std::nullopt;
    return 100 * *a + *b;
}

std::string LineNumber(int64_t line, bool plus) {
    std::string digits;
    // Built from the magnitude digit by digit, so even the most negative
    // number has no overflow.
    uint64_t m = line < 0 ? 0 - static_cast<uint64_t>(line) : static_cast<uint64_t>(line);
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
    } while (m != 0);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    if (line < 0) return "-" + digits;
    return plus ? "+" + digits : digits;
}

}  // namespace StepCode
