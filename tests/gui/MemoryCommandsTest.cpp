// The memory pane's row commands, chosen through an injected chooser in
// place of the pop-up menu: the menus offered, the click rules, the register,
// program-line, stack and financial commands, and a command during a run.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/MemoryFileActions.h"
#include "app/WFileData.h"

#include "engine/Calculator.h"
#include "engine/Program.h"
#include "memview/RowMenu.h"
#include "tests/core/KeyPress.h"
#include "tests/gui/MemoryPaneSupport.h"

namespace {

namespace C = Calculator;

// Clicks a row and chooses `entry` from the menu it opens; the row is first
// deselected if it was selected, as a user clicks twice.
class RowCommandTest : public MemoryPaneTest {
protected:
    // Only the stack, financial and register lists get the deselecting click: in the program list
    // a click makes the row current instead, and a click on the current line opens no menu.
    void Command(MemList* list, int64_t row, const char* entry) {
        if (list != pane->lbPrg && list->ListIndex() == row) list->CellClick(row, 0, 1, 1);
        // answer is the entry the injected chooser returns when the menu opens; an empty answer
        // acts as a dismissed menu.
        answer = QString::fromUtf8(entry);
        list->CellClick(row, 1, 1, 1);
    }
    void FillRegisters() {
        // Each register gets its own value and count (i + 0.5 and i + 100), so the cases below can
        // see which register moved where.
        for (size_t i = 0; i < C::kRegisters; ++i) {
            C::StoReg[i] = double(i) + 0.5;
            C::Nj[i] = int64_t(i) + 100;
        }
    }
};

TEST_F(RowCommandTest, EachListOffersItsMenuInOrder) {
    const QStringList stack{"Copy", "Paste", "Clear", "-", "\u2191Roll Up", "\u2193Roll Down", "-",
                            "Load File...", "Save File...", "-", "Reset Stack"};
    const QStringList fin{"Copy", "Paste", "Clear", "-", "x12", "\u00f712", "-",
                          "Load File...", "Save File...", "-", "Reset Financial"};
    const QStringList regs{"Insert", "Delete", "-", "Copy", "Paste", "Clear", "-",
                           "Load File...", "Save File...", "-", "Reset Registers"};
    const QStringList line{"Load File...", "Save File...", "-", "Insert Line", "Delete Line", "Clear Line", "-",
                           "Reset Program"};
    const QStringList lineZero{"Load File...", "Save File...", "-", "Reset Program"};
    pane->lbStk->CellClick(0, 0, 1, 1);
    pane->lbFin->CellClick(4, 1, 1, 1);
    pane->lbReg->CellClick(99, 2, 1, 1);
    pane->lbPrg->CellClick(5, 0, 1, 1);
    pane->lbPrg->CellClick(0, 0, 1, 1);
    ASSERT_EQ(offered.size(), 5u);
    EXPECT_EQ(offered[0], stack);
    EXPECT_EQ(offered[1], fin);
    EXPECT_EQ(offered[2], regs);
    EXPECT_EQ(offered[3], line);
    EXPECT_EQ(offered[4], lineZero);
}

TEST_F(RowCommandTest, TheChosenEntrySurvivesAcceleratorsAThemeAdds) {
    const QStringList entries = RowMenu::StackEntries();
    std::unique_ptr<QMenu> menu(RowMenu::Build(entries));
    QStringList chosen;
    for (QAction* a : menu->actions()) {
        // Adding a '&' accelerator must not change what EntryOf reports, and a null action reports
        // an empty entry.
        a->setText(QLatin1Char('&') + a->text());
        chosen << (a->isSeparator() ? QStringLiteral("-") : RowMenu::EntryOf(a));
    }
    EXPECT_EQ(chosen, entries);
    EXPECT_EQ(RowMenu::EntryOf(nullptr), QString());
}

TEST_F(RowCommandTest, AClickOnTheSelectedRowOnlyClearsTheSelection) {
    // Rows are 25 pixels tall, so y = 2 × 25 + 10 falls inside row 2.
    QTest::mouseClick(pane->lbReg->viewport(), Qt::LeftButton, {}, QPoint(100, 2 * 25 + 10));
    EXPECT_EQ(pane->lbReg->ListIndex(), 2);
    ASSERT_EQ(offered.size(), 1u);  // dismissed: the row stays selected
    C::Stk[1] = 7;
    // X is set to 7 without a redraw; the X cell still reading 0.00 afterwards shows that this
    // second click redrew nothing.
    pane->lbReg->CellClick(2, 0, 1, 1);
    EXPECT_EQ(pane->lbReg->ListIndex(), -1);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(Cell(pane->lbStk, 3, 1), " 0.00");  // nothing redrawn
    // Each list keeps its own selection.
    pane->lbStk->CellClick(1, 0, 1, 1);
    pane->lbReg->CellClick(4, 0, 1, 1);
    EXPECT_EQ(pane->lbStk->ListIndex(), 1);
    EXPECT_EQ(pane->lbReg->ListIndex(), 4);
}

TEST_F(RowCommandTest, AClickOnAProgramLineMakesItCurrentBeforeTheMenuOpens) {
    int64_t lineWhileOpen = -1;
    // whileOpen runs while the menu is up, so it sees the state the click set before the menu
    // opened.
    whileOpen = [&] { lineWhileOpen = C::prgLine; };
    C::PrgLst[7] = "40";
    C::bPrgMode = true;
    pane->lbPrg->CellClick(7, 0, 1, 1);
    EXPECT_EQ(lineWhileOpen, 7);
    EXPECT_EQ(C::prgLine, 7);
    // In program mode the display shows the current line's number and its text.
    EXPECT_EQ(C::dspLine, "+007,     40");
    EXPECT_EQ(pane->lbPrg->Highlighted(), 7);
    // The current line opens nothing.
    pane->lbPrg->CellClick(7, 1, 1, 1);
    EXPECT_EQ(offered.size(), 1u);

    // Outside program mode the display goes on showing X.
    C::bPrgMode = false;
    C::Stk[1] = 3;
    pane->lbPrg->CellClick(2, 0, 1, 1);
    EXPECT_EQ(C::prgLine, 2);
    // Outside program mode the display keeps showing X, which is 3 here.
    EXPECT_EQ(C::dspLine, " 3.00      ");
}

struct RegisterCase {
    const char* entry;
    int64_t row;
    // Expected value and count of registers 0, 1, 98 and 99 (filled with
    // i + 0.5 and i + 100 first), X = 42.
    double r0, r1, r98, r99;
    int64_t n0, n1, n98, n99;
};

TEST_F(RowCommandTest, InsertAndDeleteMoveRegistersWithTheirCounts) {
    // Insert on row 0 puts X (42) in register 0 with count 1 and moves every register down one
    // index, so 97.5 lands in 98 and the old 99 is dropped; Insert on row 99 replaces only
    // register 99. Delete on row 0 moves each register up one and leaves 99 at 0 with count 1;
    // Delete on row 99 clears only 99. Clear zeroes the value but keeps the count (101). Reset
    // sets every value to 0 and every count to 1.
    const RegisterCase cases[] = {
        {"Insert", 0, 42, 0.5, 97.5, 98.5, 1, 100, 197, 198},
        {"Insert", 99, 0.5, 1.5, 98.5, 42, 100, 101, 198, 1},
        {"Delete", 0, 1.5, 2.5, 99.5, 0, 101, 102, 199, 1},
        {"Delete", 99, 0.5, 1.5, 98.5, 0, 100, 101, 198, 1},
        {"Clear", 1, 0.5, 0, 98.5, 99.5, 100, 101, 198, 199},
        {"Reset Registers", 50, 0, 0, 0, 0, 1, 1, 1, 1},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " on " + std::to_string(c.row));
        FillRegisters();
        C::Stk[1] = 42;
        Command(pane->lbReg, c.row, c.entry);
        EXPECT_EQ(C::StoReg[0], c.r0);
        EXPECT_EQ(C::StoReg[1], c.r1);
        EXPECT_EQ(C::StoReg[98], c.r98);
        EXPECT_EQ(C::StoReg[99], c.r99);
        EXPECT_EQ(C::Nj[0], c.n0);
        EXPECT_EQ(C::Nj[1], c.n1);
        EXPECT_EQ(C::Nj[98], c.n98);
        EXPECT_EQ(C::Nj[99], c.n99);
        EXPECT_EQ(C::Stk[1], 42);  // X and the stack stay
        // The clicked row stays selected after the command.
        EXPECT_EQ(pane->lbReg->ListIndex(), c.row);
        // The register list is redrawn with register 0's new value.
        EXPECT_EQ(Cell(pane->lbReg, 0, 1), QString::fromStdString(Global_Methods::Display(c.r0)));
    }
}

TEST_F(RowCommandTest, InsertDuringAnEntryStoresTheNumberSoFarAndEndsTheEntry) {
    // An entry of 12.5 followed by f, leaving the number still being entered.
    KeyPress::press("12.5 f");
    ASSERT_TRUE(C::bEdit);
    Command(pane->lbReg, 3, "Insert");
    EXPECT_EQ(C::StoReg[3], 12.5);
    EXPECT_FALSE(C::bEdit);
    EXPECT_EQ(C::LastFn, "");
    EXPECT_TRUE(C::bLift);
    // The stack's X label changes to show that lift is now enabled.
    EXPECT_EQ(Cell(pane->lbStk, 3, 0), "X\u2191");
}

TEST_F(RowCommandTest, LineCommandsMoveTheLinesBelow) {
    auto fill = [] {
        for (size_t j = 1; j < C::kProgramLines; ++j) C::PrgLst[j] = std::to_string(j % 10);
    };
    fill();
    Command(pane->lbPrg, 5, "Insert Line");
    EXPECT_EQ(C::PrgLst[5], "");
    EXPECT_EQ(C::PrgLst[6], "5");
    EXPECT_EQ(C::PrgLst[999], "8");
    EXPECT_EQ(C::prgLine, 5);

    fill();
    Command(pane->lbPrg, 6, "Delete Line");
    EXPECT_EQ(C::PrgLst[6], "7");
    EXPECT_EQ(C::PrgLst[998], "9");
    EXPECT_EQ(C::PrgLst[999], "");

    for (const char* entry : {"Insert Line", "Delete Line"}) {
        fill();
        C::prgLine = 0;
        Command(pane->lbPrg, 999, entry);
        EXPECT_EQ(C::PrgLst[999], "") << entry;
        EXPECT_EQ(C::PrgLst[998], "8") << entry;
    }

    fill();
    Command(pane->lbPrg, 3, "Clear Line");
    EXPECT_EQ(C::PrgLst[3], "");
    EXPECT_EQ(C::PrgLst[4], "4");
    // An empty line is drawn as its number followed by a comma.
    EXPECT_EQ(Cell(pane->lbPrg, 3, 1), "003,");
}

TEST_F(RowCommandTest, ResetProgramWritesTheEntryModesMarker) {
    for (bool alg : {false, true}) {
        Settings_Vars::bALG = alg;
        C::PrgLst[0] = "42|16";
        C::PrgLst[12] = "40";
        C::prgLine = 1;
        Command(pane->lbPrg, 12, "Reset Program");
        EXPECT_EQ(C::PrgLst[0], alg ? "42|26" : "42|16");
        EXPECT_EQ(C::PrgLst[12], "");
        EXPECT_EQ(C::prgLine, 0);
        EXPECT_EQ(Cell(pane->lbPrg, 0, 1), alg ? "ALG" : "RPN");
    }
}

TEST_F(RowCommandTest, RollsMoveTheStackAndLeaveLastX) {
    // Stack rows run T, Z, Y, X, LAST X from the top, so row 3 is X and row 4 is LAST X. Roll up
    // brings T into X, roll down sends X to T, and neither touches LAST X.
    const std::array<double, 5> start{5, 1, 2, 3, 4};  // LAST X, X, Y, Z, T
    C::Stk = start;
    Command(pane->lbStk, 2, "\u2191Roll Up");
    EXPECT_EQ(C::Stk, (std::array<double, 5>{5, 4, 1, 2, 3}));
    Command(pane->lbStk, 2, "\u2193Roll Down");
    EXPECT_EQ(C::Stk, start);
    Command(pane->lbStk, 4, "\u2193Roll Down");
    EXPECT_EQ(C::Stk, (std::array<double, 5>{5, 2, 3, 4, 1}));
    // Clear on row 4 zeroes only LAST X.
    Command(pane->lbStk, 4, "Clear");
    EXPECT_EQ(C::Stk, (std::array<double, 5>{0, 2, 3, 4, 1}));
    Command(pane->lbStk, 0, "Reset Stack");
    EXPECT_EQ(C::Stk, (std::array<double, 5>{0, 0, 0, 0, 0}));
    // Reset Stack leaves stack lift enabled.
    EXPECT_TRUE(C::bLift);
}

TEST_F(RowCommandTest, TwelveTimesAndBackOnNAndI) {
    C::Fin->N = 30;
    C::Fin->xI = 6;
    C::Fin->PV = 100000;
    Command(pane->lbFin, 2, "x12");
    EXPECT_EQ(C::Fin->N, 360);
    EXPECT_EQ(C::Fin->xI, 0.5);
    EXPECT_EQ(C::Fin->PV, 100000);
    EXPECT_EQ(Cell(pane->lbFin, 0, 1), " 360.00");
    EXPECT_EQ(Cell(pane->lbFin, 1, 1), " 0.50%");
    // ÷12 is the reverse operation and restores both values exactly.
    Command(pane->lbFin, 2, "\u00f712");
    EXPECT_EQ(C::Fin->N, 30);
    EXPECT_EQ(C::Fin->xI, 6);
    EXPECT_FALSE(Errors());
}

TEST_F(RowCommandTest, AScaleThatWouldOverflowChangesNothing) {
    // N × 12 would overflow a double, so the whole command is refused with an error, and nothing
    // changes, not even the pending entry of 7.
    C::Fin->N = 1e308;
    C::Fin->xI = 6;
    KeyPress::press("7");
    Command(pane->lbFin, 0, "x12");
    EXPECT_EQ(C::Fin->N, 1e308);
    EXPECT_EQ(C::Fin->xI, 6);
    EXPECT_TRUE(Errors());
    EXPECT_TRUE(C::bEdit);  // not even the entry ended

    // Empties the sounds recorded so far before the second case.
    sounding->sounds.clear();
    C::Fin->N = 1;
    C::Fin->xI = 1e308;
    Command(pane->lbFin, 1, "\u00f712");
    EXPECT_EQ(C::Fin->N, 1);
    EXPECT_EQ(C::Fin->xI, 1e308);
    EXPECT_TRUE(Errors());
}

TEST_F(RowCommandTest, ResetFinancialKeepsBeginAndOddPeriodModes) {
    C::Fin->N = 1;
    C::Fin->xI = 2;
    C::Fin->PV = 3;
    C::Fin->PMT = 4;
    C::Fin->FV = 5;
    C::Fin->Begin = C::Fin->Odd = true;
    // Group 7 and the error flag are set so the test can show that Reset Financial sets Group to 1
    // and clears the error.
    C::Fin->Group = 7;
    Global_Variables::bError = true;
    Command(pane->lbFin, 3, "Reset Financial");
    EXPECT_TRUE(C::Fin->Begin);
    EXPECT_TRUE(C::Fin->Odd);
    EXPECT_EQ(C::Fin->Group, 1);
    for (double v : {C::Fin->N, C::Fin->xI, C::Fin->PV, C::Fin->PMT, C::Fin->FV}) EXPECT_EQ(v, 0);
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(RowCommandTest, CopyWritesThePlainNumberAndPasteReadsTheUsersForm) {
    // Keeps the current default locale so it can be restored after the German case.
    const QLocale saved;
    C::Fin->xI = 0.5;
    Command(pane->lbFin, 1, "Copy");
    // Copy writes the bare value with a dot, 0.5, rather than the cell's formatted 0.50%.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.5");
    C::Stk[1] = 1.0 / 3;
    Command(pane->lbStk, 3, "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.3333333333333333");

    // Paste reads text under the default locale, which here is German with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QGuiApplication::clipboard()->setText("2,5");
    C::Stk = {5, 1, 2, 3, 4};
    Command(pane->lbStk, 3, "Paste");
    // Paste replaces X without lifting Y, Z and T.
    EXPECT_EQ(C::Stk, (std::array<double, 5>{5, 2.5, 2, 3, 4}));  // no lift
    QGuiApplication::clipboard()->setText("1234.5");
    Command(pane->lbReg, 8, "Paste");
    EXPECT_EQ(C::StoReg[8], 1234.5);
    EXPECT_EQ(C::Nj[8], 1);
    QLocale::setDefault(saved);

    // Text that is no number would wipe the register: refused.
    for (const char* junk : {"abc", ""}) {
        sounding->sounds.clear();
        QGuiApplication::clipboard()->setText(junk);
        Command(pane->lbReg, 8, "Paste");
        EXPECT_EQ(C::StoReg[8], 1234.5) << junk;
        EXPECT_TRUE(Errors()) << junk;
    }
}

TEST_F(RowCommandTest, ADismissedMenuChangesNothing) {
    KeyPress::press("4");
    // An empty answer dismisses the menu: the entry of 4 is not ended and row 3 stays selected.
    answer.clear();
    pane->lbStk->CellClick(3, 0, 1, 1);
    EXPECT_TRUE(C::bEdit);
    EXPECT_EQ(pane->lbStk->ListIndex(), 3);
}

TEST_F(RowCommandTest, ACommandDuringARunActsOnTheClickedLine) {
    Settings_Vars::bFast = true;  // a slice of steps whenever the event loop turns
    C::PrgLst[1] = "1";
    C::PrgLst[2] = "44|40|0";
    C::PrgLst[3] = "43|33|001";  // counts in R0 for ever
    C::PrgLst[4] = "44|40|1";
    C::PrgLst[5] = "43|33|004";  // counts in R1 for ever, once the run is sent here
    C::prgLine = 1;
    C::Key31();
    ASSERT_TRUE(face->RSTimer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return C::StoReg[0] > 10; }, kTimerHangGuardMs))
        << "the run counted only to " << C::StoReg[0];
    int64_t before = -1, after = -1;
    whileOpen = [&] {
        before = C::prgLine;
        QTest::qWait(30);  // the menu's own event loop: the run must not move on
        after = C::prgLine;
    };
    Command(pane->lbPrg, 4, "Clear Line");
    EXPECT_EQ(before, 4);
    EXPECT_EQ(after, 4);
    EXPECT_EQ(C::StoReg[1], 0);
    EXPECT_EQ(C::PrgLst[4], "");
    EXPECT_EQ(C::PrgLst[5], "43|33|004");
    EXPECT_TRUE(face->RSTimer->isActive());  // the run goes on, and ends at the empty line
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the run did not end at the cleared line; at line " << C::prgLine;
    EXPECT_EQ(C::StoReg[1], 0);
}

// The memory files' open and save dialogs answered by the test.
class FileCommandTest : public RowCommandTest {
protected:
    // Temporary folder for the memory files the tests write.
    QTemporaryDir dir;
    // The path the injected open dialog returns; an empty path acts as Cancel.
    QString toOpen;
    void SetUp() override {
        RowCommandTest::SetUp();
        // The open dialog returns toOpen, and the save dialog always returns an empty path.
        File_Actions::SetFileDialogs([this](const Ftypes::FileType&) { return toOpen; },
                                     [](const Ftypes::FileType&, const QString&) { return QString(); });
    }
    void TearDown() override {
        // Deletes any section dialog a test left open before resetting the dialog hooks.
        if (WFileData* dialog = WFileData::Current()) delete dialog;
        File_Actions::SetFileDialogs(nullptr, nullptr);
        RowCommandTest::TearDown();
    }
};

TEST_F(FileCommandTest, LoadFileAppliesTheChosenFileAndRedraws) {
    C::StoReg[4] = 44;
    C::PrgLst[1] = "40";
    toOpen = dir.filePath("Regs.t5r");
    // Writes a file holding only the register section, with register 4 at 44; an empty error text
    // means the write succeeded.
    ASSERT_EQ(File_Actions::WriteMemoryFile(toOpen, File_Actions::MemoryFileText(File_Actions::Sections::Only(
                                                        &File_Actions::Sections::regs))),
              "");
    // Register 4 is cleared and an entry of 9 is begun, so a successful load shows both effects:
    // 44 restored and the entry ended.
    C::StoReg[4] = 0;
    KeyPress::press("9");
    Command(pane->lbPrg, 1, "Load File...");  // any list loads every section the file holds
    EXPECT_EQ(C::StoReg[4], 44);
    EXPECT_FALSE(C::bEdit);
    EXPECT_EQ(Cell(pane->lbReg, 4, 1), " 44.00");

    // Cancelled: nothing applied, but the entry still ends and all is redrawn.
    toOpen.clear();
    KeyPress::press("5");
    C::StoReg[4] = 1;
    // The cancelled load is issued from the register list; register 4 keeps 1, but its cell is
    // redrawn anyway.
    Command(pane->lbReg, 0, "Load File...");
    EXPECT_EQ(C::StoReg[4], 1);
    EXPECT_FALSE(C::bEdit);
    EXPECT_EQ(Cell(pane->lbReg, 4, 1), " 1.00");
}

TEST_F(FileCommandTest, SaveFileOffersTheClickedListsSectionAlone) {
    struct Case {
        MemList* list;
        QCheckBox* WFileData::*box;
    };
    const Case cases[] = {{pane->lbStk, &WFileData::cbStk},
                          {pane->lbFin, &WFileData::cbFin},
                          {pane->lbReg, &WFileData::cbRegs},
                          {pane->lbPrg, &WFileData::cbPrgm}};
    for (const Case& c : cases) {
        KeyPress::press("3");
        // Each pass starts an entry of 3 and asks to save from row 2 of one list.
        Command(c.list, 2, "Save File...");
        WFileData* dialog = WFileData::Current();
        ASSERT_NE(dialog, nullptr);
        for (QCheckBox* WFileData::*box :
             {&WFileData::cbStk, &WFileData::cbFin, &WFileData::cbRegs, &WFileData::cbPrgm, &WFileData::cbPref})
            EXPECT_EQ((dialog->*box)->isChecked(), box == c.box) << (dialog->*box)->text().toStdString();
        EXPECT_FALSE(C::bEdit);  // the closing step did not wait for the dialog
        delete dialog;
    }
}

TEST_F(FileCommandTest, ARunWaitsWhileTheSectionDialogIsOpen) {
    Settings_Vars::bFast = true;
    C::PrgLst[1] = "1";
    C::PrgLst[2] = "44|40|0";
    C::PrgLst[3] = "43|33|001";
    C::prgLine = 1;
    C::Key31();
    Command(pane->lbStk, 0, "Save File...");
    ASSERT_NE(WFileData::Current(), nullptr);
    EXPECT_FALSE(face->RSTimer->isActive());
    const double counted = C::StoReg[0];
    // After 20 ms of waiting R0 is unchanged, so the run is paused, not merely slow.
    QTest::qWait(20);
    EXPECT_EQ(C::StoReg[0], counted);
    // Cancel resumes the run, which R0 counting again confirms.
    WFileData::Current()->buCancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return C::StoReg[0] > counted; }, kTimerHangGuardMs))
        << "the run did not go on after Cancel";
    // Pressing and releasing key 5 stops the run.
    face->kbdDown(5);
    face->kbdUp(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the key did not stop the run";
}

}  // namespace
