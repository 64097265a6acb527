#pragma once
// The keyboard-equivalents table as one line of text, the form the settings
// file keeps it in: items "code=index" joined by "//", for example
// "48=0//47=10".

#include <cstdint>
#include <map>
#include <string>

namespace KeyTableText {

// The text of a table, items in the table's order.
std::string Write(const std::map<int64_t, int64_t>& table);

// A table from its text. Each item's code and index are the leading numbers
// of the text before and after its first "=", truncated toward zero (no
// number reads as 0, so "65" alone maps code 65 to key 0); a code named again
// takes the later index. Items that could never act are left out: blank
// items, codes that are not character codes (0..0x10FFFF) and indexes that
// name no key (outside 0..38).
std::map<int64_t, int64_t> Parse(const std::string& text);

}  // namespace KeyTableText
