#pragma once
// The hover tip of each face key: the character the keyboard-equivalents
// table assigns to it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "input/core/KeyCodes.h"

namespace KeyHelpTags {

// The label of a character code ("Tab", "⮐", "A" ...), or nothing for a code
// that has none (control codes without a name, codes from 128 up).
std::optional<std::string> Label(int64_t code);

// For each key index 0..38, the label a pass over the table gives it: the
// last labelled code naming that key, in the table's order; nothing for a
// key that no labelled code names. Entries naming no key are skipped.
std::array<std::optional<std::string>, KeyCodes::kKeyCount> ForTable(const std::map<int64_t, int64_t>& table);

}  // namespace KeyHelpTags
