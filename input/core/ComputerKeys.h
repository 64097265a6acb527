#pragma once
// Computer-keyboard keys as a person names them, for the help page and the
// README: "Return", "Backspace", "Tab", or the character itself. (The face's
// hover tips use their own shorter labels, KeyHelpTags.)

#include <cstdint>
#include <string>
#include <vector>

namespace ComputerKeys {

// The name of a character code; "" for a control code without a name or a
// code that is no character.
std::string Name(int64_t code);

// The character codes the default keyboard-equivalents table gives the key
// with this index, in ascending order.
std::vector<int64_t> DefaultCodesOf(int64_t keyIndex);

}  // namespace ComputerKeys
