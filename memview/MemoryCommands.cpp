// The row commands of the memory pane: a click on a row selects it (or, on
// the program list, makes its line current) and opens the row's menu; the
// chosen command acts on the calculator state behind the row, then the entry
// ends and the face and the lists are drawn again.

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include "app/MemoryFileActions.h"
#include "app/WFileData.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/Port.h"
#include "engine/Program.h"
#include "input/qt/DisplayMenu.h"
#include "input/qt/KeyInputField.h"
#include "memview/MemoryContainer.h"
#include "memview/RowCommands.h"
#include "memview/TimerHold.h"

namespace {

namespace C = Calculator;

void Refuse() { Global_Methods::PlaySound(-1); }

}  // namespace

void MemoryContainer::Closing() {
    C::EndOfEditing();
    enginePort().UpdateDisplay();
}

void MemoryContainer::FocusKeyField() {
    if (auto* field = window()->findChild<KeyInputField*>()) field->setFocus(Qt::OtherFocusReason);
}

QString MemoryContainer::Choose(const QStringList& entries) {
    return chooser_ ? chooser_(entries) : RowMenu::PopUp(entries);
}

// Copy, Paste, Clear and the two file commands. Sets `closing` false where
// a refusal must leave everything as it was, the entry included.
bool MemoryContainer::SharedCommand(const QString& key, Section section, double* value, bool& closing) {
    if (key == u"Co" && value) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(NumText::Invariant(*value)));
    } else if (key == u"Pa" && value) {
        // Only a number replaces the register: junk would overwrite it with 0.
        const auto number = DisplayMenu::ReadNumber(QGuiApplication::clipboard()->text(), QLocale());
        if (number)
            *value = *number;
        else {
            Refuse();
            closing = false;
        }
    } else if (key == u"Cl" && value) {
        *value = 0;
    } else if (key == u"Lo") {
        File_Actions::MemoryLoad();
    } else if (key == u"Sa") {
        // Only the clicked list's own section is on; the user may change
        // that before Ok. The dialog does not hold up the closing step.
        using S = File_Actions::Sections;
        const S boxes = S::Only(section == Section::Stack       ? &S::stk
                                : section == Section::Financial ? &S::fin
                                : section == Section::Registers ? &S::regs
                                                                : &S::prgm);
        openDialog_ = WFileData::Ask(boxes);
    } else {
        return false;
    }
    return true;
}

bool MemoryContainer::ValueListClick(MemList* list, int64_t row, const QStringList& entries, Section section,
                                     double* value, const std::function<bool(const QString& key)>& command) {
    if (row == list->ListIndex()) {
        list->SetListIndex(-1);
        return true;
    }
    list->SetListIndex(row);
    FocusKeyField();
    TimerHold hold(runTimers_);
    const QString chosen = Choose(entries);
    if (chosen.isEmpty()) return true;
    const QString key = RowMenu::CommandKey(chosen);
    bool closing = true;
    if (!SharedCommand(key, section, value, closing)) closing = command(key);
    if (closing) Closing();
    hold.HandOver(openDialog_);
    openDialog_ = nullptr;
    return true;
}

bool MemoryContainer::lbReg_CellClick(int64_t row, int64_t, int64_t, int64_t) {
    if (row < 0 || row >= static_cast<int64_t>(C::kRegisters)) return true;
    return ValueListClick(lbReg, row, RowMenu::RegisterEntries(), Section::Registers, &C::StoReg[size_t(row)],
                          [row](const QString& key) {
                              if (key == u"In") RowCommands::InsertRegister(row);
                              if (key == u"De") RowCommands::DeleteRegister(row);
                              if (key == u"Re") RowCommands::ResetRegisters();
                              return true;
                          });
}

bool MemoryContainer::lbStk_CellClick(int64_t row, int64_t, int64_t, int64_t) {
    if (row < 0 || row > 4) return true;
    return ValueListClick(lbStk, row, RowMenu::StackEntries(), Section::Stack, &C::Stk[size_t(4 - row)],
                          [](const QString& key) {
                              if (key == u"\u2191R") RowCommands::RollUp();
                              if (key == u"\u2193R") RowCommands::RollDown();
                              if (key == u"Re") RowCommands::ResetStack();
                              return true;
                          });
}

bool MemoryContainer::lbFin_CellClick(int64_t row, int64_t, int64_t, int64_t) {
    if (row < 0 || row > 4) return true;
    TvmBrain& fin = *C::Fin;
    double* const registers[] = {&fin.N, &fin.xI, &fin.PV, &fin.PMT, &fin.FV};
    return ValueListClick(lbFin, row, RowMenu::FinancialEntries(), Section::Financial, registers[row],
                          [](const QString& key) {
                              // A product too large for a double changes nothing.
                              bool done = true;
                              if (key == u"x1") done = RowCommands::TimesTwelve();
                              if (key == u"\u00f71") done = RowCommands::DivideByTwelve();
                              if (key == u"Re") RowCommands::ResetFinancial();
                              if (!done) Refuse();
                              return done;
                          });
}

bool MemoryContainer::lbPrg_CellClick(int64_t row, int64_t, int64_t, int64_t) {
    if (row == C::prgLine || row < 0 || row >= static_cast<int64_t>(C::kProgramLines)) return true;
    TimerHold hold(runTimers_);
    C::prgLine = row;
    if (C::bPrgMode) {
        C::DisplayPrg();
        enginePort().DspNumber(C::dspLine);
    }
    Closing();
    FocusKeyField();
    const QString chosen = Choose(RowMenu::ProgramEntries(C::prgLine >= 1 && C::prgLine < int64_t(C::kProgramLines)));
    if (chosen.isEmpty()) return true;
    const QString key = RowMenu::CommandKey(chosen);
    const int64_t n = C::prgLine;
    bool closing = true;
    if (!SharedCommand(key, Section::Program, nullptr, closing)) {
        if (key == u"In") RowCommands::InsertLine(n);
        if (key == u"De") RowCommands::DeleteLine(n);
        if (key == u"Cl") RowCommands::ClearLine(n);
        if (key == u"Re") RowCommands::ResetProgram();
    }
    if (closing) Closing();
    hold.HandOver(openDialog_);
    openDialog_ = nullptr;
    return true;
}
