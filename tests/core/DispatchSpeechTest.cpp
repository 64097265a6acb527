// The phrases spoken with spoken feedback on: every key under every prefix
// it has a meaning for, before the key acts.

#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

// keys is pressed with spoken feedback on, and the two flags set the entry mode and the
// delete-digit swap.
struct SpeechCase {
    const char* name;
    const char* keys;
    std::vector<std::string> phrases;  // the first phrases spoken, in order
    bool alg = false;
    bool delDigit = false;
};

void PrintTo(const SpeechCase& c, std::ostream* os) { *os << c.name; }

class SpeechTable : public KeyTest, public ::testing::WithParamInterface<SpeechCase> {};

// Settings are written before the keys, so each case starts with speech on and both flags as
// listed.
TEST_P(SpeechTable, PhrasesInOrder) {
    const SpeechCase& c = GetParam();
    Settings_Vars::bSpeak = true;
    Settings_Vars::bALG = c.alg;
    Settings_Vars::bDelDigit = c.delDigit;
    press(c.keys);
    // An operation may go on to speak its own text or an error after these.
    ASSERT_GE(port.spoken.size(), c.phrases.size());
    // Only the first phrases are compared; for example, "g 3" must begin with "G functions" then
    // "Factorial", whatever the factorial goes on to say.
    EXPECT_EQ(std::vector<std::string>(port.spoken.begin(), port.spoken.begin() + c.phrases.size()), c.phrases);
}

// A prefix key speaks its own phrase before the key under it, so RCL g PV gives "Recall", "G
// functions", "Present Value". GTO digits are spoken one by one, bDelDigit swaps the phrases of g
// − and CLx, and in algebraic mode ENTER is spoken as "Equal".
const SpeechCase kSpeechCases[] = {
    {"digit", "7", {"7"}},
    {"sto_digit", "STO 5", {"Store", "5"}},
    {"rcl_point_digit", "RCL . 4", {"Recall", "point", "4"}},
    {"fix", "f 3", {"F functions", "Set Fix format to 3 decimals"}},
    {"gto_digits", "g R↓ 0 1 2", {"G functions", "Go to", "0", "1", "2"}},
    {"gto_point", "g R↓ .", {"G functions", "Go to", "point"}},
    {"g0", "g 0", {"G functions", "Statistic mean"}},
    {"g1", "g 1", {"G functions", "X Estimation"}},
    {"g2", "g 2", {"G functions", "Y Estimation"}},
    {"g3", "g 3", {"G functions", "Factorial"}},
    {"g4", "g 4", {"G functions", "Date format, Day point Month year"}},
    {"g5", "g 5", {"G functions", "Date format, Month point Day year"}},
    {"g6", "g 6", {"G functions", "Weighted mean"}},
    {"g7", "g 7", {"G functions", "Set Begin mode"}},
    {"g8", "g 8", {"G functions", "Set End mode"}},
    {"g9", "g 9", {"G functions", "Memory."}},
    {"divide", "÷", {"Divide"}},
    {"f_divide", "f ÷", {"F functions", "Divide"}},
    {"undo", "g ÷", {"G functions", "Undo"}},
    {"sto_divide", "STO ÷", {"Store", "Divide"}},
    {"n", "n", {"Number of periods"}},
    {"amort", "f n", {"F functions", "Amort"}},
    {"12x", "g n", {"G functions", "12 times"}},
    {"i", "i", {"Interest rate"}},
    {"int", "f i", {"F functions", "Simple interest"}},
    {"12div", "g i", {"G functions", "12 divide"}},
    {"pv", "PV", {"Present Value"}},
    {"npv", "f PV", {"F functions", "Net Present Value"}},
    {"cfo", "g PV", {"G functions", "Initial Cash Flow"}},
    {"pmt", "PMT", {"Payment"}},
    {"rnd", "f PMT", {"F functions", "Round"}},
    {"cfj", "g PMT", {"G functions", "Cash Flow"}},
    {"fv", "FV", {"Future Value"}},
    {"irr", "f FV", {"F functions", "Internal Rate of Return"}},
    {"nj", "g FV", {"G functions", "Cash Flow Repetition"}},
    {"sto_n", "STO n", {"Store", "Number of periods"}},
    {"rcl_g_pv", "RCL g PV", {"Recall", "G functions", "Present Value"}},
    {"chs", "CHS", {"Change sign"}},
    {"rpn", "f CHS", {"F functions", "Reverse Polish Notation Mode"}},
    {"date", "g CHS", {"G functions", "Date"}},
    {"sto_chs", "STO CHS", {"Store", "Change sign"}},
    {"times", "×", {"Times"}},
    {"square", "g ×", {"G functions", "Square"}},
    {"sto_times", "STO ×", {"Store", "Times"}},
    {"power", "y^x", {"Power"}},
    {"price", "f y^x", {"F functions", "Bond Price"}},
    {"sqrt", "g y^x", {"G functions", "Square root"}},
    {"reciprocal", "1/x", {"Reciprocal"}},
    {"ytm", "f 1/x", {"F functions", "Bond Yield to Maturity"}},
    {"exp", "g 1/x", {"G functions", "Exponential"}},
    {"percent_total", "%T", {"Percent of Total"}},
    {"sl", "f %T", {"F functions", "Straight Line Depreciation"}},
    {"ln", "g %T", {"G functions", "Natural Logarithm"}},
    {"percent_change", "Δ%", {"Percent Change"}},
    {"soyd", "f Δ%", {"F functions", "Sum of the years digits Depreciation"}},
    {"frac", "g Δ%", {"G functions", "Fractional part"}},
    {"percent", "%", {"Percent"}},
    {"db", "f %", {"F functions", "Declining balance Depreciation"}},
    {"intg", "g %", {"G functions", "Integer part"}},
    {"eex", "EEX", {"Exponent"}},
    {"alg", "f EEX", {"F functions", "Algebraic Mode"}},
    {"days", "g EEX", {"G functions", "Number of Days"}},
    {"odd", "STO EEX", {"Store", "Odd Periods toggle"}},
    {"minus", "−", {"Minus"}},
    {"dimmer", "f −", {"F functions", "Decrease display brightness"}},
    {"backspace", "g −", {"G functions", "Delete last digit"}},
    {"g_minus_clears_with_del_digit", "g −", {"G functions", "Clear Display"}, false, true},
    {"run", "R/S", {"Program Run"}},
    {"pause", "g R/S", {"G functions", "Pause"}},
    {"irr_seed", "RCL g R/S", {"Recall", "G functions", "Internal rate of return seed"}},
    {"clear_stats", "f SST", {"F functions", "Clear Statistics"}},
    {"bst", "g SST", {"G functions", "Program step Back"}},
    {"sst", "SST", {"Program step Advance"}},
    {"clear_program", "f R↓", {"F functions", "clear Program"}},
    {"roll_down", "R↓", {"Roll down"}},
    {"clear_fin", "f x≷y", {"F functions", "clear Financial registers"}},
    {"x_le_y", "g x≷y", {"G functions", "X less than Y?"}},
    {"swap", "x≷y", {"Swap X by Y"}},
    {"clear_reg", "f CLx", {"F functions", "clear Registers"}},
    {"x_eq_0", "g CLx", {"G functions", "X equal 0?"}},
    {"clx", "CLx", {"Clear display"}},
    {"clx_deletes_with_del_digit", "CLx", {"Delete digit"}, false, true},
    {"prefix", "f ENTER", {"F functions", "PREFIX"}},
    {"enter", "ENTER", {"Enter"}},
    {"equal", "ENTER", {"Equal"}, true},
    {"plus", "+", {"Plus"}},
    {"brighter", "f +", {"F functions", "Increase display brightness"}},
    {"last_x", "g +", {"G functions", "Last X"}},
    {"off_on", "ON ON", {"OFF", "ON"}},
    {"help", "f ON", {"F functions", "Show Help view"}},
    {"settings", "g ON", {"G functions", "Show The Calculator's settings"}},
    {"f_toggles", "f f", {"F functions", "F functions"}},
    {"open_parenthesis", "g STO", {"G functions", "Open parenthesis"}, true},
    {"close_parenthesis", "g RCL", {"G functions", "Close parenthesis"}, true},
    {"point", ".", {"point"}},
    {"sci", "f .", {"F functions", "Set Scientific format"}},
    {"std_dev", "g .", {"G functions", "Standard deviation"}},
    {"sum", "Σ+", {"Sum"}},
    {"sum_minus", "g Σ+", {"G functions", "Sum minus"}},
    {"rcl_sum", "RCL Σ+", {"Recall", "Sum"}},
};

INSTANTIATE_TEST_SUITE_P(Speech, SpeechTable, ::testing::ValuesIn(kSpeechCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The test relies on the fixture leaving bSpeak off, so no key, prefix or mode switch speaks.
TEST_F(KeyTest, QuietWithoutSpokenFeedback) {
    press("STO 5 f 3 g 6 ON ON f R/S");
    EXPECT_TRUE(port.spoken.empty());
}

// f R/S speaks three phrases; the last is read from bPrgMode after the switch, so the check holds
// in whichever mode the switch ended.
TEST_F(KeyTest, ProgramModeSwitchSpeaksTheNewMode) {
    Settings_Vars::bSpeak = true;
    press("f R/S");
    ASSERT_EQ(port.spoken.size(), 3u);
    EXPECT_EQ(port.spoken[1], "Program mode");
    EXPECT_EQ(port.spoken[2], bPrgMode ? "ON" : "OFF");
}

// Quitting speaks only "Exit", with no "OFF" before it.
TEST_F(KeyTest, QuitOnOnKeySpeaksExit) {
    Settings_Vars::bSpeak = true;
    Settings_Vars::bOnKeyQuit = true;
    press("ON");
    EXPECT_EQ(port.spoken, std::vector<std::string>{"Exit"});
}

}  // namespace
