/*
 * Turns the key table into its one-line text and back. Write joins each map entry as code=index
 * with "//". Parse cuts the text at every "//" and hands each piece to TakeItem, which reads the
 * two numbers and drops any item out of range.
 */
#include "input/core/KeyTableText.h"

#include <cmath>
#include <string_view>

#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "input/core/KeyCodes.h"

namespace KeyTableText {

std::string Write(const std::map<int64_t, int64_t>& table) {
    std::string text;
    for (const auto& [code, index] : table) {
        if (!text.empty()) text += "//";
        text += std::to_string(code) + "=" + std::to_string(index);
    }
    return text;
}

namespace {

bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

void TakeItem(std::string_view item, std::map<int64_t, int64_t>& table) {
    if (Blank(item)) return;
    const size_t eq = item.find('=');
    const std::string_view codeText = item.substr(0, eq);
    std::string_view indexText;
    if (eq != std::string_view::npos) {
        indexText = item.substr(eq + 1);
        // Only the text up to a second "=" counts toward the index, so "65=3=9" gives index 3.
        indexText = indexText.substr(0, indexText.find('='));
    }
    const double code = std::trunc(NumText::Val(codeText));
    const double index = std::trunc(NumText::Val(indexText));
    // The range checks run on the doubles, before the casts to int64_t.
    if (!Global_Methods::InRange(code, 0, 0x10FFFF)) return;
    if (!Global_Methods::InRange(index, 0, KeyCodes::kKeyCount - 1)) return;
    table[static_cast<int64_t>(code)] = static_cast<int64_t>(index);
}

}  // namespace

std::map<int64_t, int64_t> Parse(const std::string& text) {
    std::map<int64_t, int64_t> table;
    std::string_view rest = text;
    for (;;) {
        // An empty text or a doubled or trailing "//" yields a blank piece, which TakeItem skips,
        // so "48=0////" gives one entry.
        const size_t cut = rest.find("//");
        TakeItem(rest.substr(0, cut), table);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 2);
    }
    return table;
}

}  // namespace KeyTableText
