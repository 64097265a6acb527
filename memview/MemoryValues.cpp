// The memory pane's refresh. It runs after every key while the pane is
// shown, so a cell's text is made again only when what it shows changed:
// each value is kept with the number format it was written in, each
// program line with its code.

#include <bit>
#include <cstring>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "memview/MemoryContainer.h"

namespace {

namespace C = Calculator;

constexpr size_t kStackSlot = 0, kFinSlot = 5, kRegSlot = 10;
constexpr size_t kValueSlots = kRegSlot + C::kRegisters;

QString Text(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void MemoryContainer::Value(MemList* list, int row, size_t slot, double x, const char* suffix) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    if (valueKnown_[slot] && values_[slot] == bits) return;
    values_[slot] = bits;
    valueKnown_[slot] = 1;
    list->cells()->SetText(row, 1, Text(Global_Methods::Display(x) + suffix));
}

void MemoryContainer::ProgramLine(int64_t line) {
    const size_t j = static_cast<size_t>(line);
    const std::string& code = C::PrgLst[j];
    if (codeKnown_[j] && codes_[j] == code) return;
    codes_[j] = code;
    codeKnown_[j] = 1;
    char number[5] = {char('0' + line / 100), char('0' + line / 10 % 10), char('0' + line % 10), ',', 0};
    if (code.empty()) {
        lbPrg->cells()->SetText(static_cast<int>(line), 0, QString());
        lbPrg->cells()->SetText(static_cast<int>(line), 1, QString::fromLatin1(number));
        return;
    }
    lbPrg->cells()->SetText(static_cast<int>(line), 0, Text(C::CodeToKeySeq(code)));
    lbPrg->cells()->SetText(static_cast<int>(line), 1, Text(number + Global_Methods::PrgmDisplay(line)));
}

void MemoryContainer::UpdValues() {
    // The face's first refresh at start-up may come before the rows exist;
    // the open fills the lists once they do.
    if (!opened_) return;
    if (values_.empty()) {
        values_.assign(kValueSlots, 0);
        valueKnown_.assign(kValueSlots, 0);
        counts_.assign(C::kRegisters, 0);
        countKnown_.assign(C::kRegisters, 0);
        codes_.assign(C::kProgramLines, std::string());
        codeKnown_.assign(C::kProgramLines, 0);
    }

    const Format format{Settings_Vars::fixMode, Settings_Vars::nDecs, Settings_Vars::decSep, Settings_Vars::thSep,
                        Settings_Vars::nDigits};
    if (!(format == format_)) {
        format_ = format;
        std::fill(valueKnown_.begin(), valueKnown_.end(), 0);
    }
    // Some keys are labelled otherwise in algebraic mode.
    if (Settings_Vars::bALG != algLabels_) {
        algLabels_ = Settings_Vars::bALG;
        std::fill(codeKnown_.begin(), codeKnown_.end(), 0);
    }

    for (int r = 0; r < 5; ++r) Value(lbStk, r, kStackSlot + r, C::Stk[static_cast<size_t>(4 - r)]);
    lbStk->cells()->SetText(3, 0, C::bLift ? QStringLiteral("X\u2191") : QStringLiteral("X"));

    const TvmBrain& fin = *C::Fin;
    Value(lbFin, 0, kFinSlot, fin.N);
    Value(lbFin, 1, kFinSlot + 1, fin.xI, "%");
    Value(lbFin, 2, kFinSlot + 2, fin.PV);
    Value(lbFin, 3, kFinSlot + 3, fin.PMT);
    Value(lbFin, 4, kFinSlot + 4, fin.FV);

    for (size_t i = 0; i < C::kRegisters; ++i) {
        Value(lbReg, static_cast<int>(i), kRegSlot + i, C::StoReg[i]);
        if (!countKnown_[i] || counts_[i] != C::Nj[i]) {
            counts_[i] = C::Nj[i];
            countKnown_[i] = 1;
            lbReg->cells()->SetText(static_cast<int>(i), 2, QString::number(C::Nj[i]));
        }
    }

    lbPrg->cells()->SetText(0, 1, C::PrgLst[0] == C::kAlgMarker ? QStringLiteral("ALG") : QStringLiteral("RPN"));
    lbPrg->cells()->SetText(0, 0, QStringLiteral("Logic Mode ->"));
    for (int64_t j = 1; j < static_cast<int64_t>(C::kProgramLines); ++j) ProgramLine(j);

    for (MemList* list : {lbStk, lbFin, lbReg, lbPrg}) list->cells()->Flush();
    lbPrg->SyncHighlight();
    if (!(Global_Variables::colorDsp == paintedColour_)) Repaint();
}
