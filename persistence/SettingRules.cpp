/*
 * Corrects values read from files: numbers are clamped into a range and then truncated, and texts
 * are checked against fixed sets with a fallback.
 */
#include "persistence/SettingRules.h"

#include <algorithm>
#include <cmath>

#include "engine/SettingsVars.h"

namespace File_Actions {

using Settings_Vars::SameText;

// Example: 12.7 in {0, 9} becomes 9, 3.9 becomes 3, and -2 becomes 0.
int64_t LimitedWhole(double x, WholeRange range) {
    return static_cast<int64_t>(std::trunc(std::max(range.lo, std::min(range.hi, x))));
}

std::string DateFormatOrDefault(const std::string& text) {
    return SameText(text, "D.MY") || SameText(text, "Y.MD") ? text : "M.DY";
}

std::string FixModeOrDefault(const std::string& text) {
    return SameText(text, "ALL") || SameText(text, "SCI") || SameText(text, "ENG") ? text : "FIX";
}

}  // namespace File_Actions
