#pragma once
// Presses calculator keys the way a user does, through the key dispatcher:
// press("1 0 n 6 i 200000 PV PMT"). A token is a key name (legend or a plain
// ASCII spelling), "#i" for the key with index i, or a number such as 12.5,
// typed digit by digit. Alerts are answered by the recording port, which
// returns from them at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"

namespace KeyPress {

struct KeyName {
    std::string_view name;
    int64_t index;
};

inline constexpr KeyName kNames[] = {
    {"0", 0},     {"1", 1},    {"2", 2},      {"3", 3},      {"4", 4},    {"5", 5},     {"6", 6},
    {"7", 7},     {"8", 8},    {"9", 9},      {"÷", 10},     {"/", 10},   {"n", 11},    {"i", 12},
    {"PV", 13},   {"PMT", 14}, {"FV", 15},    {"CHS", 16},   {"×", 17},   {"x", 17},    {"*", 17},
    {"y^x", 18},  {"1/x", 19}, {"%T", 20},    {"Δ%", 21},    {"D%", 21},  {"%", 22},    {"EEX", 23},
    {"−", 24},    {"-", 24},   {"R/S", 25},   {"SST", 26},   {"R↓", 27},  {"Rv", 27},   {"x≷y", 28},
    {"x<>y", 28}, {"CLx", 29}, {"ENTER", 30}, {"+", 31},     {"ON", 32},  {"f", 33},    {"g", 34},
    {"STO", 35},  {"RCL", 36}, {".", 37},     {"Σ+", 38},    {"S+", 38},  {"=", 30},
};

// Index of a key name; nothing for an unknown name. Shifted legends are not
// keys of their own: GTO is g R↓, P/R is f R/S, BST is g SST.
inline std::optional<int64_t> IndexOf(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        int64_t v = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    }
    for (const auto& k : kNames)
        if (k.name == name) return k.index;
    return std::nullopt;
}

inline void pressIndex(int64_t index) {
    Dispatcher::kbdDown(index);
    Dispatcher::kbdUp(index);
}

inline bool IsNumber(std::string_view token) {
    if (token.size() < 2) return false;
    for (char c : token)
        if ((c < '0' || c > '9') && c != '.') return false;
    return true;
}

// Presses and releases every key of a space-separated sequence.
inline void press(const std::string& keys) {
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        if (IsNumber(token)) {
            for (char c : token) pressIndex(*IndexOf(std::string_view(&c, 1)));
            continue;
        }
        auto index = IndexOf(token);
        if (!index) {
            ADD_FAILURE() << "no key named \"" << token << "\"";
            return;
        }
        pressIndex(*index);
    }
}

// The press alone, for keys that show something while held.
inline void down(const std::string& name) {
    auto index = IndexOf(name);
    ASSERT_TRUE(index) << name;
    Dispatcher::kbdDown(*index);
}

inline void up(const std::string& name) {
    auto index = IndexOf(name);
    ASSERT_TRUE(index) << name;
    Dispatcher::kbdUp(*index);
}

}  // namespace KeyPress

#include "tests/core/TestSupport.h"

// The engine fixture with the calculator driven through its keys.
class KeyTest : public EngineTest {
protected:
    static void press(const std::string& keys) { KeyPress::press(keys); }
    static void down(const std::string& key) { KeyPress::down(key); }
    static void up(const std::string& key) { KeyPress::up(key); }
    static double Y() { return Calculator::Stk[2]; }
};
