// Program mode through the keys: the step each key sequence stores, the keys
// that act at once and store nothing, and the held SST and BST.

#include "engine/Program.h"
#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

struct StepCase {
    const char* name;
    const char* keys;
    const char* step;  // line 1 afterwards; "" when nothing may be stored
    // Both flags are written to the settings before the keys, so each case also resets what an
    // earlier case set.
    bool alg = false;
    bool delDigit = false;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepTable : public KeyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, StoredStep) {
    const StepCase& c = GetParam();
    Settings_Vars::bALG = c.alg;
    Settings_Vars::bDelDigit = c.delDigit;
    bPrgMode = true;
    prgLine = 0;
    PrgLst[0] = c.alg ? "42|26" : "42|16";
    press(c.keys);
    EXPECT_EQ(PrgLst[1], c.step);
    // ASSERT stops at the first stray line rather than reporting each of the remaining lines.
    for (size_t line = 2; line < kProgramLines; ++line) ASSERT_EQ(PrgLst[line], "") << line;
    // Only storing cases check the line and prefix, since SST, GTO and the like may move the line
    // or leave a prefix pending.
    if (*c.step) {
        EXPECT_EQ(prgLine, 1);
        EXPECT_EQ(LastFn, "");  // no prefix survives a stored step
        EXPECT_EQ(parVal, "");
    }
}

// A prefix that has no meaning for the following key is dropped, so STO 1/x stores plain "22" and
// RCL EEX stores plain "26".
const StepCase kStepCases[] = {
    // Digits under every prefix.
    {"digit", "7", "7"},
    {"fix", "f 7", "42|7"},
    {"g_digit", "g 7", "43|7"},
    {"mean", "g 0", "43|0"},
    {"end", "g 8", "43|8"},
    {"sto_digit", "STO 7", "44|7"},
    {"sto_times_digit", "STO × 7", "44|20|7"},
    {"sto_plus_digit", "STO + 5", "44|40|5"},
    {"sto_point_digit", "STO . 5", "44|48|5"},
    {"rcl_digit", "RCL 3", "45|3"},
    {"rcl_divide_digit", "RCL ÷ 3", "45|10|3"},
    {"rcl_point_digit", "RCL . 3", "45|48|3"},
    {"rcl_g_digit", "RCL g 7", "45|43|7"},
    {"gto", "g R↓ 0 0 5", "43|33|005"},
    {"gto_after_abandoned_gto", "g R↓ 9 g R↓ 0 1 2", "43|33|012"},
    // ÷ and the financial keys.
    {"divide", "÷", "10"},
    {"f_divide_divides", "f ÷", "10"},
    {"n", "n", "11"},
    {"amort", "f n", "42|11"},
    {"nj", "g FV", "43|15"},
    {"sto_pv", "STO PV", "44|13"},
    {"sto_point_n", "STO . n", "44|48|11"},
    {"sto_minus_pv", "STO − PV", "44|30|13"},
    {"sto_divide_n", "STO ÷ n", "44|10|11"},
    {"rcl_pmt", "RCL PMT", "45|14"},
    {"rcl_plus_pv", "RCL + PV", "45|40|13"},
    {"rcl_g_n", "RCL g n", "45|43|11"},
    {"rcl_point_fv", "RCL . FV", "45|48|15"},
    {"chs", "CHS", "16"},
    {"rpn", "f CHS", "42|16"},
    {"date", "g CHS", "43|16"},
    {"sto_chs_is_chs", "STO CHS", "16"},
    // Keys 20 to 49.
    {"times", "×", "20"},
    {"f_times_multiplies", "f ×", "20"},
    {"square", "g ×", "43|20"},
    {"power", "y^x", "21"},
    {"price", "f y^x", "42|21"},
    {"sqrt", "g y^x", "43|21"},
    {"reciprocal", "1/x", "22"},
    {"ytm", "f 1/x", "42|22"},
    {"exp", "g 1/x", "43|22"},
    {"sto_reciprocal_drops_sto", "STO 1/x", "22"},
    {"percent_total", "%T", "23"},
    {"sl", "f %T", "42|23"},
    {"ln", "g %T", "43|23"},
    {"percent_change", "Δ%", "24"},
    {"soyd", "f Δ%", "42|24"},
    {"frac", "g Δ%", "43|24"},
    {"percent", "%", "25"},
    {"db", "f %", "42|25"},
    {"intg", "g %", "43|25"},
    {"eex", "EEX", "26"},
    {"alg", "f EEX", "42|26"},
    {"days", "g EEX", "43|26"},
    {"odd", "STO EEX", "44|26"},
    {"rcl_eex_is_eex", "RCL EEX", "26"},
    {"sto_divide_eex_is_eex", "STO ÷ EEX", "26"},
    {"minus", "−", "30"},
    {"g_minus_clears_with_del_digit", "g −", "35", false, true},
    {"run_stop", "R/S", "31"},
    {"pause", "g R/S", "43|31"},
    {"irr_seed", "RCL g R/S", "45|43|31"},
    {"clear_stats", "f SST", "42|32"},
    {"roll_down", "R↓", "33"},
    {"clear_fin", "f x≷y", "42|34"},
    {"x_le_y", "g x≷y", "43|34"},
    {"swap", "x≷y", "34"},
    {"clear_reg", "f CLx", "42|35"},
    {"x_eq_0", "g CLx", "43|35"},
    {"clx", "CLx", "35"},
    {"clx_with_del_digit", "CLx", "35", false, true},
    {"enter", "ENTER", "36"},
    {"g_enter_is_enter", "g ENTER", "36"},
    {"plus", "+", "40"},
    {"last_x", "g +", "43|40"},
    {"point", ".", "48"},
    {"sci", "f .", "42|48"},
    {"std_dev", "g .", "43|48"},
    {"sum", "Σ+", "49"},
    {"sum_minus", "g Σ+", "43|49"},
    {"rcl_sum", "RCL Σ+", "45|49"},
    {"sto_sum_is_sum", "STO Σ+", "49"},
    {"g_sto_in_rpn_is_sto", "g STO 4", "44|4"},
    // Keys that act at once and store nothing.
    {"mem", "g 9", ""},
    {"undo", "g ÷", ""},
    {"dimmer", "f −", ""},
    {"brighter", "f +", ""},
    {"backspace_deletes_a_line", "g −", ""},
    {"sst", "SST", ""},
    {"bst", "g SST", ""},
    {"clear_program", "f R↓", ""},
    {"prefix", "f ENTER", ""},
    {"on", "ON", ""},
    {"help", "f ON", ""},
    {"settings", "g ON", ""},
    {"prefixes", "f g STO RCL", ""},
    {"operators_under_sto", "STO ÷ × y^x − +", ""},
    {"point_under_sto_operator_is_a_point", "STO + .", "48"},
    {"gto_point_moves_the_line", "g R↓ . 0 0 5", ""},
    {"open_parenthesis", "g STO", "", true},
    {"close_parenthesis", "g RCL", "", true},
};

INSTANTIATE_TEST_SUITE_P(Program, StepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At the last line, 999, a digit stores nothing and the line stays put; the overflow error appears
// as the release's alert.
TEST_F(KeyTest, StepAfterTheLastLineIsRefusedAtTheRelease) {
    bPrgMode = true;
    prgLine = 999;
    press("5");
    EXPECT_EQ(prgLine, 999);
    EXPECT_EQ(port.alerts, std::vector<std::string>{"ERROR: Program Memory Overflow\nProgram Memory Full"});
}

TEST_F(KeyTest, SstInProgramModeShowsTheLineWhileHeldAndMovesOnAtTheRelease) {
    press("f R/S 1 2 3 4 5 6 g R↓ . 0 0 5");
    port.Clear();
    down("SST");
    const std::string line5 = dspLine;
    ASSERT_EQ(port.drawn, std::vector<std::string>{line5});
    EXPECT_EQ(LastFn, "SST");
    up("SST");
    EXPECT_EQ(prgLine, 6);
    EXPECT_EQ(LastFn, "");
    EXPECT_NE(dspLine, line5);
    EXPECT_EQ(port.sounds.back().first, "ClickUp");
}

TEST_F(KeyTest, DigitsBeforeThePointCountTowardGtoPoint) {
    press("f R/S 1 2 3 4 5 6 g R↓ 0 . 0 4");
    EXPECT_EQ(prgLine, 4);
    EXPECT_EQ(LastFn, "");
}

TEST_F(KeyTest, SstAtAnEmptyLineGoesBackToTheTop) {
    press("f R/S 1 2 g R↓ . 0 0 7 SST");
    EXPECT_EQ(prgLine, 1);
}

TEST_F(KeyTest, BstShowsThePreviousLineWhileHeld) {
    press("f R/S 1 2 3 f R/S");
    prgLine = 3;
    port.Clear();
    down("g");
    up("g");
    down("SST");
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(port.drawn.size(), 1u);
    EXPECT_TRUE(Global_Variables::buUpEvent);
    up("SST");
    EXPECT_FALSE(Global_Variables::buUpEvent);
    EXPECT_EQ(dspLine, Pad(" 0.00", 6));  // run mode: X again
}

// With two steps stored and back in run mode, holding g 9 draws the memory summary once, and the
// release restores the display of X.
TEST_F(KeyTest, MemShowsTheSummaryWhileHeld) {
    press("f R/S 1 2 f R/S g");
    port.Clear();
    down("9");
    ASSERT_EQ(port.drawn.size(), 1u);
    EXPECT_EQ(port.drawn[0], " P-997 r-20");
    up("9");
    EXPECT_EQ(dspLine, Pad(" 0.00", 6));
}

TEST_F(KeyTest, BackspaceInProgramModeDeletesTheCurrentLine) {
    press("f R/S 1 2 3 g −");
    EXPECT_EQ(PrgLst[1], "1");
    EXPECT_EQ(PrgLst[2], "2");
    EXPECT_EQ(PrgLst[3], "");
    EXPECT_EQ(LastFn, "");
}

}  // namespace
