// The texts of a program line: the display view with the line number and the
// key codes laid out in the cells, the memory viewer's nine-character view,
// and the step label.

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/Program.h"
#include "engine/ProgramSteps.h"
#include "engine/StepCode.h"

namespace {

size_t Chars(std::string_view s) { return NumText::CodePoints(s); }

bool InMemory(int64_t line) { return line >= 0 && line < static_cast<int64_t>(Calculator::kProgramLines); }

}  // namespace

namespace Calculator {

std::string CodeToKeySeq(const std::string& code) { return ProgramSteps::Label(code); }

void DisplayPrg() {
    if (!InMemory(prgLine)) prgLine = 0;
    if (prgLine == 0) {
        dspLine = "+000";
        return;
    }
    dspLine = StepCode::LineNumber(prgLine, true) + ",";
    const std::string& code = PrgLst[static_cast<size_t>(prgLine)];
    if (code.empty()) return;

    const auto [a, b, c] = StepCode::LineParts(code, StepCode::Split(code));
    // A comma takes no cell and a space takes one, so every valid step fills
    // the same seven cells after the line number.
    std::string text;
    if (Chars(a) == 2) {
        const char* s1 = Chars(c) == 3 || Chars(c) == 2 ? "," : " ";
        const char* s2 = Chars(c) == 3 ? "," : Chars(c) == 2 ? ", " : " ";
        text.append(a).append(s1).append(b).append(s2).append(c);
    } else if (Chars(b) == 2) {
        text.append("  ").append(b).append(Chars(c) == 2 ? " " : "  ").append(c);
    } else {
        text.append(Chars(c) == 2 ? 5 : 6, ' ').append(c);
    }
    dspLine += text;
    Global_Methods::PrintRow(CodeToKeySeq(code), dspLine);
}

}  // namespace Calculator

namespace Global_Methods {

std::string PrgmDisplay(int64_t line) {
    if (!InMemory(line)) line = 0;
    const std::string& code = Calculator::PrgLst[static_cast<size_t>(line)];
    if (code.empty()) return "";
    const StepCode::Fields f = StepCode::Split(code);
    if (f.count > 3) return "";
    const auto [a, b, c] = StepCode::LineParts(code, f);
    if (Chars(a) > 2 || Chars(b) > 2 || Chars(c) > 3 || Chars(c) == 0) return "";
    std::string c3 = std::string(3 - Chars(c), ' ').append(c);
    if (Chars(a) == 2 && Chars(b) == 2)
        return std::string(a).append(",").append(b).append(Chars(c) == 1 ? " " : ",").append(c3);
    if (a.empty() && Chars(b) == 2) return std::string("   ").append(b).append(" ").append(c3);
    return std::string(6, ' ').append(c3);
}

}  // namespace Global_Methods
