#pragma once
// Tests that press keys through the dispatcher by the names of the functions
// they reach: "n!" is g 3, "Undo" is g ÷, "CLEAR_REG" is f CLx. A token made
// of digits, ".", "e" (EEX) and "c" (CHS) is keyed in as a number: "1e99c" is
// 1 EEX 9 9 CHS. Any other token is a key legend of KeyPress.

#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "tests/core/KeyPress.h"

namespace KeyNames {

inline constexpr std::pair<std::string_view, std::string_view> kShifted[] = {
    {"RND", "f PMT"},      {"n!", "g 3"},         {"x\u00B2", "g x"},  {"\u221Ax", "g y^x"},
    {"e^x", "g 1/x"},      {"LN", "g %T"},        {"FRAC", "g \u0394%"}, {"INTG", "g %"},
    {"LSTx", "g +"},       {"(", "g STO"},        {")", "g RCL"},      {"Undo", "g \u00F7"},
    {"\u232B", "g -"},     {"RPN", "f CHS"},      {"ALG", "f EEX"},    {"CLEAR_\u03A3", "f SST"},
    {"CLEAR_FIN", "f x\u2277y"}, {"CLEAR_REG", "f CLx"},
};

inline bool IsNumber(std::string_view token) {
    return !token.empty() && (token[0] == '.' || (token[0] >= '0' && token[0] <= '9')) &&
           token.find_first_not_of("0123456789.ec") == std::string_view::npos;
}

// The dispatcher's key sequence for a line of names.
inline std::string Expand(const std::string& keys) {
    std::istringstream in(keys);
    std::string token, out;
    auto add = [&out](std::string_view key) {
        if (!out.empty()) out += ' ';
        out += key;
    };
    while (in >> token) {
        if (IsNumber(token) && token.size() > 1) {
            for (char c : token) add(c == 'e' ? "EEX" : c == 'c' ? "CHS" : std::string_view(&c, 1));
            continue;
        }
        std::string_view key = token;
        for (const auto& [name, sequence] : kShifted)
            if (name == token) key = sequence;
        add(key);
    }
    return out;
}

}  // namespace KeyNames

class NamedKeyTest : public KeyTest {
protected:
    static void Press(const std::string& keys) { KeyTest::press(KeyNames::Expand(keys)); }
    static void Key(const std::string& name) { Press(name); }
};
