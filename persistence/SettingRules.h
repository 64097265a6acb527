#pragma once
// How a setting read from a file is brought back into what the calculator
// keeps: whole numbers into their range, texts into their set. The settings
// file and the memory files correct the values they share the same way.

#include <cstdint>
#include <string>

namespace File_Actions {

struct WholeRange {
    double lo, hi;
};
inline constexpr WholeRange kDecsRange{0, 9};
inline constexpr WholeRange kDigitsRange{10, 16};

// A finite number limited to the range (the upper limit first, in double
// precision) and then truncated.
int64_t LimitedWhole(double x, WholeRange range);

// A date format or display mode outside its set falls back to the default
// ("M.DY", "FIX"); one inside it stays as written, letter case and all.
std::string DateFormatOrDefault(const std::string& text);
std::string FixModeOrDefault(const std::string& text);

}  // namespace File_Actions
