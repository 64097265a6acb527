/*
 * Gives short hover labels for character codes; ForTable applies Label to each entry of a
 * code-to-key-index table and files the result under that key index.
 */
#include "input/core/KeyHelpTags.h"

namespace KeyHelpTags {

std::optional<std::string> Label(int64_t code) {
    switch (code) {
        case 8: return "←";
        case 9: return "Tab";
        case 10: return "LF";
        case 12: return "FF";
        case 13: return "⮐";
        case 27: return "ESC";
        case 32: return "space";
        case 127: return "DEL";
        default: break;
    }
    // Printable ASCII, 33..126, is the character itself: 65 gives "A".
    if (code >= 33 && code <= 126) return std::string(1, static_cast<char>(code));
    return std::nullopt;
}

std::array<std::optional<std::string>, KeyCodes::kKeyCount> ForTable(const std::map<int64_t, int64_t>& table) {
    std::array<std::optional<std::string>, KeyCodes::kKeyCount> tags;
    for (const auto& [code, index] : table) {
        if (!KeyCodes::ValidIndex(index)) continue;
        if (auto label = Label(code)) tags[static_cast<size_t>(index)] = std::move(label);
    }
    return tags;
}

}  // namespace KeyHelpTags
