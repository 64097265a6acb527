/*
 * Gives every engine test freshly reset engine modules and a RecordingPort in place of the real
 * screen, tape and sound output. SetUp resets the global, settings and calculator state, then
 * installs the port. Each EnginePort call the core makes is appended to one of the port's vectors
 * or counters, which tests compare after pressing keys.
 */
#pragma once
// Shared test fixture: every module back to its start-up state, and a port
// that records what the core asked of the screen, the tape and the speakers.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"

// One printed tape row; either field may be empty, as for a label-only row. The defaulted == lets
// tests compare whole row vectors.
struct TapeRow {
    std::string keys;
    std::string display;
    bool operator==(const TapeRow&) const = default;
};

// Lets gtest show rows readably when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const TapeRow& r) {
    return os << "(\"" << r.keys << "\", \"" << r.display << "\")";
}

// Each override appends its arguments or bumps a counter, so call order is kept within one kind of
// request but not across kinds.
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

    // Tests call this to drop rows and requests produced while setting up, before the presses they
    // check.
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
    // The port is a fixture member destroyed after TearDown, so the engine's pointer to it is
    // cleared here.
    void TearDown() override { installEnginePort(nullptr); }

    // Types a number the way a user does: digits, "." and "e" for EEX, "c" for CHS.
    void Type(const std::string& keys) {
        // Characters other than digits, '.', 'e' and 'c' are skipped, so "1 000" types 1000.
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

    static double X() { return Calculator::Stk[1]; }
    // Appends the given count of spaces, e.g. Pad("5", 2) is "5  ".
    static std::string Pad(const std::string& s, size_t spaces) { return s + std::string(spaces, ' '); }
};
