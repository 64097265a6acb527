#pragma once
// What is written on each of the 39 keys: the legend on the key itself, the
// f legend above it and the g legend on its front. The face draws them and
// the help page lists them, so both read this one table.

#include <array>
#include <cstdint>

#include "input/core/KeyCodes.h"

namespace KeyLegends {

// "^" raises and "_" lowers the next character ("y^x", "CF_o"); "" for none.
struct Legends {
    int64_t code;
    const char* main;
    const char* f;
    const char* g;
};

// In key-index order.
extern const std::array<Legends, KeyCodes::kKeyCount> kByIndex;

}  // namespace KeyLegends
