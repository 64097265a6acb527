#pragma once
// The 39 keys: key index 0..38 in ascending key-code order, and the key code
// (row x 10 + column, digit keys carry their digit) of each.

#include <array>
#include <cstdint>
#include <optional>

namespace KeyCodes {

inline constexpr int64_t kKeyCount = 39;

inline constexpr std::array<int64_t, kKeyCount> kCodeOfIndex = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,   // digits
    10, 11, 12, 13, 14, 15, 16,              // / n i PV PMT FV CHS
    20, 21, 22, 23, 24, 25, 26,              // x y^x 1/x %T D% % EEX
    30, 31, 32, 33, 34, 35, 36,              // - R/S SST Rv x<>y CLx ENTER
    40, 41, 42, 43, 44, 45, 48, 49,          // + ON f g STO RCL . S+
};

inline constexpr bool ValidIndex(int64_t index) { return index >= 0 && index < kKeyCount; }

// Key code of a key index; nothing for an index outside 0..38.
inline std::optional<int64_t> CodeOf(int64_t index) {
    if (!ValidIndex(index)) return std::nullopt;
    return kCodeOfIndex[static_cast<size_t>(index)];
}

// Key index of a key code; nothing for a code no key has.
inline std::optional<int64_t> IndexOf(int64_t code) {
    for (size_t i = 0; i < kCodeOfIndex.size(); ++i)
        if (kCodeOfIndex[i] == code) return static_cast<int64_t>(i);
    return std::nullopt;
}

}  // namespace KeyCodes
