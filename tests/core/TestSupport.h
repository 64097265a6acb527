#pragma once
// Shared test fixture: every module back to its start-up state, and a port
// that records what the core asked of the screen, the tape and the speakers.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/ClearKeys.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "engine/Undo.h"
#include "keys/ArithKeys.h"
#include "keys/MathKeys.h"
#include "keys/StackKeys.h"

struct TapeRow {
    std::string keys;
    std::string display;
    bool operator==(const TapeRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TapeRow& r) {
    return os << "(\"" << r.keys << "\", \"" << r.display << "\")";
}

class RecordingPort : public EnginePort {
public:
    std::vector<TapeRow> rows;
    std::vector<std::pair<std::string, int64_t>> sounds;
    std::vector<std::string> spoken;
    std::vector<std::string> alerts;
    std::vector<std::string> drawn;
    int updates = 0;
    // Shell and face requests of the key dispatcher.
    std::vector<std::pair<int64_t, bool>> keysDrawn;  // (key index, drawn down)
    std::vector<bool> menusVisible;
    std::vector<std::string> shell;  // "Quit", "Help", "Settings" in order
    int backFrameRedraws = 0;
    int keyboardRedraws = 0;

    void PrintKey(const std::string& keys, const std::string& display) override { rows.push_back({keys, display}); }
    void DspNumber(const std::string& text) override { drawn.push_back(text); }
    void UpdateDisplay() override { ++updates; }
    void PlaySound(const std::string& name, int64_t volume) override { sounds.emplace_back(name, volume); }
    void Speak(const std::string& phrase) override { spoken.push_back(phrase); }
    void ShowAlert(const std::string& text) override { alerts.push_back(text); }
    void KeyDrawnDown(int64_t keyIndex, bool down) override { keysDrawn.emplace_back(keyIndex, down); }
    void SetMenusVisible(bool visible) override { menusVisible.push_back(visible); }
    void Quit() override { shell.push_back("Quit"); }
    void OpenHelpPage() override { shell.push_back("Help"); }
    void OpenSettings() override { shell.push_back("Settings"); }
    void RedrawBackFrame() override { ++backFrameRedraws; }
    void RedrawKeyboard() override { ++keyboardRedraws; }

    void Clear() {
        rows.clear();
        sounds.clear();
        spoken.clear();
        alerts.clear();
        drawn.clear();
        updates = 0;
        keysDrawn.clear();
        menusVisible.clear();
        shell.clear();
        backFrameRedraws = keyboardRedraws = 0;
    }
};

// A key as the dispatcher reaches it: the prefix pressed before it ("" none,
// "42" f, "43" g) and the operation it runs.
struct KeyAction {
    const char* prefix;
    void (*op)();
};

// Keys by the names tests write them with. Families add their keys here.
inline const std::map<std::string, KeyAction>& KeyTable() {
    static const std::map<std::string, KeyAction> table = {
        // arithmetic and math
        {"\u00F7", {"", Calculator::Key10}},
        {"x", {"", Calculator::Key20}},
        {"y^x", {"", Calculator::Key21}},
        {"-", {"", Calculator::Key30}},
        {"+", {"", Calculator::Key40}},
        {"1/x", {"", Calculator::Key22}},
        {"%T", {"", Calculator::Key23}},
        {"\u0394%", {"", Calculator::Key24}},
        {"%", {"", Calculator::Key25}},
        {"RND", {"42", Calculator::Key4214}},
        {"n!", {"43", Calculator::Key433}},
        {"x\u00B2", {"43", Calculator::Key4320}},
        {"\u221Ax", {"43", Calculator::Key4321}},
        {"e^x", {"43", Calculator::Key4322}},
        {"LN", {"43", Calculator::Key4323}},
        {"FRAC", {"43", Calculator::Key4324}},
        {"INTG", {"43", Calculator::Key4325}},
        // stack
        {"R\u2193", {"", Calculator::Key33}},
        {"x\u2277y", {"", Calculator::Key34}},
        {"CLx", {"", Calculator::Key35}},
        {"ENTER", {"", Calculator::Key36}},
        {"=", {"", Calculator::Key36}},
        {"LSTx", {"43", Calculator::Key4340}},
        {"(", {"43", Calculator::Key4344}},
        {")", {"43", Calculator::Key4345}},
        // entry, modes, undo and clears
        {"CHS", {"", Calculator::Key16}},
        {"EEX", {"", Calculator::Key26}},
        {"\u232B", {"43", Calculator::Key4330}},
        {"RPN", {"42", Calculator::Key4216}},
        {"ALG", {"42", Calculator::Key4226}},
        {"Undo", {"43", Calculator::Key4310}},
        {"CLEAR_\u03A3", {"42", Calculator::Key4232}},
        {"CLEAR_FIN", {"42", Calculator::Key4234}},
        {"CLEAR_REG", {"42", Calculator::Key4235}},
    };
    return table;
}

class EngineTest : public ::testing::Test {
protected:
    RecordingPort port;

    void SetUp() override {
        Global_Variables::Reset();
        Settings_Vars::bTrace = false;
        Settings_Vars::InitSettings();
        Calculator::ResetProcessState();
        Calculator::InitMemory();
        Calculator::LastFn.clear();
        Calculator::lblSeq.clear();
        Calculator::EndOfEditing();
        installEnginePort(&port);
    }
    void TearDown() override { installEnginePort(nullptr); }

    // Types a number the way a user does: digits, "." and "e" for EEX, "c" for CHS.
    void Type(const std::string& keys) {
        for (char c : keys) {
            if (c >= '0' && c <= '9')
                Calculator::Key0_9(c - '0');
            else if (c == '.')
                Calculator::Key48();
            else if (c == 'e')
                Calculator::Key26();
            else if (c == 'c')
                Calculator::Key16();
        }
    }

    // Runs one key by name the way the dispatcher does: its prefix key, the
    // operation, then the key release, which reports a pending error (the
    // report lands in port.alerts and clears bError).
    void Key(const std::string& name) {
        auto it = KeyTable().find(name);
        if (it == KeyTable().end()) {
            ADD_FAILURE() << "no key named " << name;
            return;
        }
        const std::string prefix = it->second.prefix;
        if (prefix == "42") Calculator::Key42();
        if (prefix == "43") Calculator::Key43();
        it->second.op();
        enginePort().UpdateDisplay();
        if (Global_Variables::bError) Global_Methods::ShowErrorMessage();
    }

    // Keys separated by blanks: a key name of KeyTable, or else a number
    // typed with Type ("12.5", "1e99c").
    void Press(const std::string& keys) {
        std::istringstream in(keys);
        std::string token;
        while (in >> token) {
            if (KeyTable().count(token))
                Key(token);
            else if (token.find_first_not_of("0123456789.ec") == std::string::npos)
                Type(token);
            else
                ADD_FAILURE() << "no key named " << token;
        }
    }

    static double X() { return Calculator::Stk[1]; }
    static std::string Pad(const std::string& s, size_t spaces) { return s + std::string(spaces, ' '); }
};
