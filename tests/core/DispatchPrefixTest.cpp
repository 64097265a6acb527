// The prefix states a key sequence leaves pending, with the sequence text
// the face shows for them.

#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

// keys is the sequence pressed, lastFn is the pending prefix it leaves, and sequence is the text
// expected in lblSeq.
struct PrefixCase {
    const char* name;
    const char* keys;
    const char* lastFn;
    const char* sequence;
};

// Printing only the name keeps a failing case readable instead of dumping its raw pointers.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class PrefixTable : public KeyTest, public ::testing::WithParamInterface<PrefixCase> {};

// Only the pending state is checked, not what any completed operation computed.
TEST_P(PrefixTable, StateAndSequenceText) {
    const PrefixCase& c = GetParam();
    press(c.keys);
    EXPECT_EQ(LastFn, c.lastFn);
    EXPECT_EQ(lblSeq, c.sequence);
}

// Compound prefixes join their codes with "|", so STO then ÷ leaves "44|10" with the text "STO÷_".
// Repeating the same operator keeps it and a different one replaces it, and a point after STO or
// RCL adds "|48". GTO text keeps one underscore per digit still to type.
const PrefixCase kPrefixCases[] = {
    {"f", "f", "42", "FIX _"},
    {"f_f_clears", "f f", "", ""},
    {"g", "g", "43", ""},
    {"g_g_clears", "g g", "", ""},
    {"f_replaces_g", "g f", "42", "FIX _"},
    {"g_replaces_f", "f g", "43", ""},
    {"rcl_g", "RCL g", "45|43", "RCL G _"},
    {"rcl_g_g_leaves_g", "RCL g g", "43", ""},
    {"sto", "STO", "44", "STO_"},
    {"rcl", "RCL", "45", "RCL_"},
    {"sto_replaces_f", "f STO", "44", "STO_"},
    {"rcl_replaces_sto", "STO RCL", "45", "RCL_"},
    {"g_sto_in_rpn_is_sto", "g STO", "44", "STO_"},
    {"g_rcl_in_rpn_is_rcl", "g RCL", "45", "RCL_"},
    {"f_replaces_sto", "STO f", "42", "FIX _"},
    {"g_replaces_sto", "STO g", "43", ""},
    {"sto_divide", "STO ÷", "44|10", "STO÷_"},
    {"sto_divide_divide_stays", "STO ÷ ÷", "44|10", "STO÷_"},
    {"sto_point_divide", "STO . ÷", "44|10", "STO÷_"},
    {"sto_times", "STO ×", "44|20", "STOx_"},
    {"sto_point_times", "STO . ×", "44|20", "STOx_"},
    {"sto_power", "STO y^x", "44|21", "STO^_"},
    {"sto_minus", "STO −", "44|30", "STO-_"},
    {"sto_plus", "STO +", "44|40", "STO+_"},
    {"sto_plus_times_replaces", "STO + ×", "44|20", "STOx_"},
    {"rcl_divide", "RCL ÷", "45|10", "RCL÷_"},
    {"rcl_g_divide", "RCL g ÷", "45|10", "RCL÷_"},
    {"rcl_g_times", "RCL g ×", "45|20", "RCLx_"},
    {"rcl_power", "RCL y^x", "45|21", "RCL^_"},
    {"rcl_g_minus", "RCL g −", "45|30", "RCL-_"},
    {"rcl_plus", "RCL +", "45|40", "RCL+_"},
    {"sto_point", "STO .", "44|48", "STO 1_"},
    {"rcl_point", "RCL .", "45|48", "RCL 1_"},
    {"gto", "g R↓", "43|33", "GTO___"},
    {"gto_one_digit", "g R↓ 1", "43|33", "GTO 1__"},
    {"gto_two_digits", "g R↓ 1 2", "43|33", "GTO 12_"},
    {"gto_point", "g R↓ .", "43|33|48", "GTO.___"},
    {"gto_point_one_digit", "g R↓ . 1", "43|33|48", "GTO .1__"},
    {"gto_point_two_digits", "g R↓ . 1 2", "43|33|48", "GTO .12_"},
    // An abandoned GTO leaves no digits behind for the next one, but the
    // point only turns the GTO being typed into GTO . and keeps its digits.
    {"new_gto_starts_without_digits", "g R↓ 1 g R↓ 2", "43|33", "GTO 2__"},
    {"gto_point_keeps_the_digits_typed", "g R↓ 1 . 2", "43|33|48", "GTO .12_"},
    {"f_replaces_gto", "g R↓ 1 2 f", "42", "FIX _"},
    {"sto_replaces_gto", "g R↓ 1 STO", "44", "STO_"},
    {"on_on_keeps_sto_without_text", "STO ON ON", "44", ""},
    {"on_on_keeps_gto", "g R↓ 1 ON ON", "43|33", ""},
    {"f_plus_uses_up_the_f", "f +", "", ""},
    {"f_minus_uses_up_the_f", "f −", "", ""},
    {"g_minus_backspace_empties_g", "1 g −", "", ""},
    {"sequence_text_lasts_one_press", "STO CHS", "44", ""},
};

// The case name becomes the test name, so every name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Prefix, PrefixTable, ::testing::ValuesIn(kPrefixCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
