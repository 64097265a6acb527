// The frame of every key press and release: refused indexes, a press during
// a run, the off state, the clicks, the key drawn pressed, the redraw and the
// error at the release; and the keys the dispatcher carries out itself (ON,
// f ON, g ON, brightness, PREFIX, the CLx and g - swap).

#include "tests/core/KeyPress.h"

#include <limits>

#include "input/core/Dispatcher.h"

namespace {

using namespace Calculator;
using Sound = std::pair<std::string, int64_t>;

// Each index here lies outside the keys, including both int64_t extremes, and must be refused
// before anything else happens: one error sound at the effect volume, no key drawn, no redraw, the
// run flag left set and the pending STO with its sequence text untouched.
TEST_F(KeyTest, IndexOutsideTheKeysIsRefusedWithTheErrorSound) {
    for (int64_t index : {int64_t{-1}, int64_t{39}, int64_t{1000}, std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max()}) {
        // Clearing after the STO press as well leaves in the port only what the refused press
        // itself produced.
        port.Clear();
        press("STO");
        port.Clear();
        // Setting the run flag shows the refusal comes before the run check, which would otherwise
        // clear it.
        bPrgRun = true;
        KeyPress::pressIndex(index);
        EXPECT_EQ(port.sounds, (std::vector<Sound>{{"Error", Settings_Vars::iEffVol}})) << index;
        EXPECT_TRUE(port.keysDrawn.empty()) << index;
        EXPECT_EQ(port.updates, 0) << index;
        EXPECT_TRUE(bPrgRun) << index;  // not even a run is stopped
        EXPECT_EQ(LastFn, "44") << index;
        EXPECT_EQ(lblSeq, "STO_") << index;
        // Reset so that the next pass's STO press is handled as a key rather than stopping a run,
        // as the next test shows a press during a run does.
        bPrgRun = false;
    }
}

// While a program runs, a press does nothing but clear bPrgRun: no click, no key drawn, the STO
// prefix and its text kept, and ON does not switch the calculator off.
TEST_F(KeyTest, PressDuringARunOnlyStopsIt) {
    press("STO");
    port.Clear();
    bPrgRun = true;
    down("ON");
    EXPECT_FALSE(bPrgRun);
    EXPECT_TRUE(port.sounds.empty());
    EXPECT_TRUE(port.keysDrawn.empty());
    EXPECT_EQ(lblSeq, "STO_");
    EXPECT_FALSE(Global_Variables::bOFF);
    // The release still redraws and shows what the stopped run left.
    Global_Methods::SetError("ERROR: left by the run", "detail");
    up("ON");
    EXPECT_EQ(port.updates, 1);
    EXPECT_EQ(port.alerts, std::vector<std::string>{"ERROR: left by the run\ndetail"});
    EXPECT_FALSE(Global_Variables::bError);
}

// A plain key clicks at volume 100 and is drawn down at the press; the face and the keyboard are
// redrawn only at the release, which also draws the key back up.
TEST_F(KeyTest, PressClicksAndDrawsTheKeyUntilItsRelease) {
    down("7");
    EXPECT_EQ(port.sounds, (std::vector<Sound>{{"Click", 100}}));
    EXPECT_EQ(port.keysDrawn, (std::vector<std::pair<int64_t, bool>>{{7, true}}));
    EXPECT_EQ(port.updates, 0);  // nothing is drawn before the release
    up("7");
    EXPECT_EQ(port.sounds.size(), 1u);  // a plain key's release is silent
    EXPECT_EQ(port.keysDrawn, (std::vector<std::pair<int64_t, bool>>{{7, true}, {7, false}}));
    EXPECT_EQ(port.updates, 1);
    EXPECT_EQ(port.keyboardRedraws, 1);
    EXPECT_TRUE(port.alerts.empty());
}

// The second release finds bError already cleared, so the error is shown exactly once.
TEST_F(KeyTest, ReleaseShowsAPendingErrorOnce) {
    down("5");
    Global_Methods::SetError("ERROR: 'x' operation", "Division by 0.0");
    up("5");
    up("5");
    EXPECT_EQ(port.alerts, std::vector<std::string>{"ERROR: 'x' operation\nDivision by 0.0"});
}

// While off, each press still clicks but no key is drawn down, the pending prefix and sequence
// text are wiped, and no digit, STO, f, g or ENTER takes effect.
TEST_F(KeyTest, OffLetsOnlyOnThrough) {
    press("ON");
    EXPECT_TRUE(Global_Variables::bOFF);
    port.Clear();
    lblSeq = "left";
    press("5 STO f g ENTER");
    EXPECT_EQ(port.sounds.size(), 5u);  // each press still clicks
    EXPECT_EQ(lblSeq, "");
    EXPECT_EQ(LastFn, "");
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(X(), 0);
    // Any key drawn while off is drawn released only.
    for (const auto& [index, isDown] : port.keysDrawn) EXPECT_FALSE(isDown) << index;
    // The first ON switches back on, after which 5 is entered normally.
    press("ON 5");
    EXPECT_FALSE(Global_Variables::bOFF);
    EXPECT_EQ(X(), 5);
}

// With bOnKeyQuit left false, ON only toggles the menus, hiding them first; the entered 12 and the
// pending STO survive both presses and no shell command is issued.
TEST_F(KeyTest, OnTogglesTheMenusAndKeepsTheState) {
    press("1 2 STO ON");
    EXPECT_EQ(port.menusVisible, std::vector<bool>{false});
    press("ON");
    EXPECT_EQ(port.menusVisible, (std::vector<bool>{false, true}));
    EXPECT_EQ(LastFn, "44");
    EXPECT_EQ(X(), 12);
    EXPECT_TRUE(port.shell.empty());
}

// With bOnKeyQuit set, ON issues the "Quit" shell command instead of switching off or touching the
// menus.
TEST_F(KeyTest, OnQuitsWhenTheSettingSaysSo) {
    Settings_Vars::bOnKeyQuit = true;
    press("ON");
    EXPECT_EQ(port.shell, std::vector<std::string>{"Quit"});
    EXPECT_FALSE(Global_Variables::bOFF);
    EXPECT_TRUE(port.menusVisible.empty());
}

// The prefix key is pressed before ON, and opened is the shell command expected for that pair.
struct LeaveCase {
    const char* name;
    const char* prefix;
    const char* opened;
};

class LeaveTable : public KeyTest, public ::testing::WithParamInterface<LeaveCase> {};

// f ON and g ON end the entry and drop the prefix, draw key 32 down and up and redraw the face
// once before the window is requested, and do so even with bOnKeyQuit set.
TEST_P(LeaveTable, FaceIsUpToDateBeforeTheWindowOpens) {
    const LeaveCase& c = GetParam();
    Settings_Vars::bOnKeyQuit = true;  // f ON and g ON never quit
    press(std::string("1 2 ") + c.prefix);
    port.Clear();
    down("ON");
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(port.keysDrawn, (std::vector<std::pair<int64_t, bool>>{{32, true}, {32, false}}));
    EXPECT_EQ(port.updates, 1);
    EXPECT_EQ(port.shell, std::vector<std::string>{c.opened});
    EXPECT_FALSE(Global_Variables::bOFF);
}

const LeaveCase kLeaveCases[] = {{"f_on_help", "f", "Help"}, {"g_on_settings", "g", "Settings"}};
INSTANTIATE_TEST_SUITE_P(OnKey, LeaveTable, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 0 is half of level 9 channel by channel; levels below 0 give the level 0 colour and levels
// above 9 give the level 9 colour.
TEST(BrightnessColour, TruncatesEachChannelOfTheScaledColour) {
    const Rgb expected[10] = {{105, 115, 90},  {116, 127, 100}, {128, 140, 110}, {140, 153, 120},
                              {151, 166, 130}, {163, 178, 140}, {174, 191, 150}, {186, 204, 160},
                              {198, 217, 170}, {210, 230, 180}};
    for (int64_t level = 0; level <= 9; ++level)
        EXPECT_EQ(Dispatcher::BrightnessColour(level), expected[level]) << level;
    EXPECT_EQ(Dispatcher::BrightnessColour(-5), expected[0]);
    EXPECT_EQ(Dispatcher::BrightnessColour(std::numeric_limits<int64_t>::max()), expected[9]);
}

struct BrightnessCase {
    const char* name;
    int64_t from;
    const char* key;
    int64_t to;
    Rgb colour;
    // Defaults to run mode; only the program case sets it.
    bool program = false;
};

void PrintTo(const BrightnessCase& c, std::ostream* os) { *os << c.name; }

class BrightnessTable : public KeyTest, public ::testing::WithParamInterface<BrightnessCase> {};

// Printing is switched on and program mode may be set, so the checks prove a brightness key prints
// no tape row, stores no step and uses up the f.
TEST_P(BrightnessTable, LevelColourAndNoPrefixLeft) {
    const BrightnessCase& c = GetParam();
    Settings_Vars::iDspBrth = c.from;
    Global_Variables::bPrint = true;
    bPrgMode = c.program;
    const auto program = PrgLst;
    press(std::string("f ") + c.key);
    EXPECT_EQ(Settings_Vars::iDspBrth, c.to);
    EXPECT_EQ(Global_Variables::colorDsp, c.colour);
    EXPECT_EQ(port.backFrameRedraws, 1);
    EXPECT_EQ(LastFn, "");
    EXPECT_TRUE(port.rows.empty());
    EXPECT_EQ(PrgLst, program);
}

// Each to is the level after one step, clamped to 0..9, and each colour is the BrightnessColour
// entry for that level; for example 1000 with − ends at 9, not 999.
const BrightnessCase kBrightnessCases[] = {
    {"up_from_5_to_6", 5, "+", 6, {174, 191, 150}},
    {"down_from_6_to_5", 6, "−", 5, {163, 178, 140}},
    {"up_stops_at_9", 9, "+", 9, {210, 230, 180}},
    {"down_stops_at_0", 0, "−", 0, {105, 115, 90}},
    {"down_from_1_to_0", 1, "−", 0, {105, 115, 90}},
    {"program_mode_acts_at_once", 5, "+", 6, {174, 191, 150}, true},
    // A level a settings file put out of range comes back within 0..9.
    {"far_above_range", 1000, "−", 9, {210, 230, 180}},
    {"far_below_range", -1000, "+", 0, {105, 115, 90}},
    {"lowest_level_does_not_overflow", std::numeric_limits<int64_t>::min(), "−", 0, {105, 115, 90}},
};

INSTANTIATE_TEST_SUITE_P(Brightness, BrightnessTable, ::testing::ValuesIn(kBrightnessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// f then ENTER acts as PREFIX: while ENTER is held, the ten mantissa digits of 123 are drawn and
// buUpEvent is set, and the release clears it, plays ClickUp and restores the normal display of X.
TEST_F(KeyTest, PrefixShowsTheMantissaWhileHeld) {
    press("1 2 3");
    port.Clear();
    down("f");
    up("f");
    down("ENTER");
    EXPECT_EQ(port.drawn, std::vector<std::string>{"1230000000"});
    EXPECT_TRUE(Global_Variables::buUpEvent);
    up("ENTER");
    EXPECT_FALSE(Global_Variables::buUpEvent);
    EXPECT_EQ(port.sounds.back(), (Sound{"ClickUp", 100}));
    EXPECT_EQ(dspLine, Pad(" 123.00", 4));
    EXPECT_EQ(X(), 123);
}

// In program mode, PREFIX only drops the f: nothing is drawn, no release is awaited, no release
// click plays and no step is stored.
TEST_F(KeyTest, PrefixInProgramModeOnlyDropsTheF) {
    bPrgMode = true;
    const auto program = PrgLst;
    press("f");
    port.Clear();
    down("ENTER");
    EXPECT_TRUE(port.drawn.empty());
    EXPECT_FALSE(Global_Variables::buUpEvent);
    EXPECT_EQ(LastFn, "");
    up("ENTER");
    EXPECT_EQ(port.sounds.size(), 1u);  // no release click
    EXPECT_EQ(PrgLst, program);
}

// f and a digit set the FIX decimals; f pressed after STO replaces it, so STO f 0 still sets 0
// decimals and leaves no prefix.
TEST_F(KeyTest, FixDigitThroughTheKeys) {
    press("f 4");
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    press("STO f 0");  // f replaces the STO
    EXPECT_EQ(Settings_Vars::nDecs, 0);
    EXPECT_EQ(LastFn, "");
}

// f EEX switches to algebraic entry and f CHS back to RPN.
TEST_F(KeyTest, EntryModesThroughTheKeys) {
    press("f EEX");
    EXPECT_TRUE(Settings_Vars::bALG);
    press("f CHS");
    EXPECT_FALSE(Settings_Vars::bALG);
}

// 12.5 negated and given exponent 3 is −12.5 × 10³ = −12500, and the entry is still open.
TEST_F(KeyTest, NumberEntryThroughTheKeys) {
    press("12.5 CHS EEX 3");
    EXPECT_EQ(X(), -12500);
    EXPECT_TRUE(bEdit);
}

// g − removes the last digit, taking 123 to 12 and staying in entry while using up the g; CLx then
// ends the entry with X at 0.
TEST_F(KeyTest, GMinusIsBackspaceAndCLxClears) {
    press("1 2 3 g −");
    EXPECT_EQ(X(), 12);
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(LastFn, "");
    press("CLx");
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(bEdit);
}

// With bDelDigit set, the two keys trade roles: CLx deletes a digit and g − clears.
TEST_F(KeyTest, DeleteDigitSettingSwapsCLxAndGMinus) {
    Settings_Vars::bDelDigit = true;
    press("1 2 3 CLx");
    EXPECT_EQ(X(), 12);
    EXPECT_TRUE(bEdit);
    press("g −");
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(bEdit);
}

}  // namespace
