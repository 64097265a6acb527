/*
 * Turns character codes into the names a person reads for keyboard equivalents, and lists the
 * codes the default table gives a key. Name tries a few named codes first, then returns "" for
 * control codes (negative ones included), surrogates and values above 0x10FFFF, and encodes the
 * rest as UTF-8.
 */
#include "input/core/ComputerKeys.h"

#include "engine/SettingsVars.h"

namespace ComputerKeys {

namespace {

// UTF-8 by range, 1 to 4 bytes, each continuation byte carrying 6 bits: 0xE9 gives 0xC3 (0xC0 | 3)
// then 0xA9 (0x80 | 0x29).
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string Name(int64_t code) {
    switch (code) {
        case 8: return "Backspace";
        case 9: return "Tab";
        case 13: return "Return";
        case 27: return "Esc";
        case 32: return "Space";
        case 127: return "Delete";
        default: break;
    }
    const bool control = code < 32 || (code >= 127 && code < 160);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (control || surrogate || code > 0x10FFFF) return "";
    return Utf8(static_cast<char32_t>(code));
}

std::vector<int64_t> DefaultCodesOf(int64_t keyIndex) {
    std::vector<int64_t> codes;
    for (const auto& [code, index] : Settings_Vars::DefaultKeyTable())
        if (index == keyIndex) codes.push_back(code);
    return codes;
}

}  // namespace ComputerKeys
