// The memory pane's lists: what they show after a reset and for program
// lines, the refresh that only repaints what changed, the highlight, the
// wheel, the column layout, and the pane's start before its rows exist.

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "engine/Calculator.h"
#include "engine/Program.h"
#include "memview/ColumnLayout.h"
#include "tests/core/KeyPress.h"
#include "tests/gui/MemoryPaneSupport.h"

namespace {

namespace C = Calculator;

TEST_F(MemoryPaneTest, AfterAResetEveryCellShowsZeroAndTheModeLine) {
    ASSERT_EQ(pane->lbPrg->model()->rowCount(), 1000);
    ASSERT_EQ(pane->lbReg->model()->rowCount(), 100);
    ASSERT_EQ(pane->lbStk->model()->rowCount(), 5);
    ASSERT_EQ(pane->lbFin->model()->rowCount(), 5);

    const QStringList stack{"T", "Z", "Y", "X\u2191", "Lst"}, fin{"n", "i%", "PV", "PMT", "FV"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(Cell(pane->lbStk, r, 0), stack[r]);
        EXPECT_EQ(Cell(pane->lbStk, r, 1), " 0.00");
        EXPECT_EQ(Cell(pane->lbFin, r, 0), fin[r]);
        EXPECT_EQ(Cell(pane->lbFin, r, 1), r == 1 ? " 0.00%" : " 0.00");
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Cell(pane->lbReg, i, 0), QString::number(i));
        EXPECT_EQ(Cell(pane->lbReg, i, 1), " 0.00");
        EXPECT_EQ(Cell(pane->lbReg, i, 2), "1");
    }
    EXPECT_EQ(Cell(pane->lbPrg, 0, 0), "Logic Mode ->");
    EXPECT_EQ(Cell(pane->lbPrg, 0, 1), "RPN");
    EXPECT_EQ(Cell(pane->lbPrg, 1, 0), "");
    EXPECT_EQ(Cell(pane->lbPrg, 1, 1), "001,");
    EXPECT_EQ(Cell(pane->lbPrg, 999, 1), "999,");
    EXPECT_EQ(pane->lbPrg->Highlighted(), 0);
    for (MemRectangle* back : {pane->bckPrg, pane->bckStkFin, pane->bckReg})
        EXPECT_EQ(back->FillColor, QColor(70, 70, 70));

    Settings_Vars::bALG = true;
    C::InitMemory();
    face->UpdateDisplay();
    EXPECT_EQ(Cell(pane->lbPrg, 0, 1), "ALG");
}

struct LineCase {
    const char* code;
    const char* keys;
    const char* codeText;
};

TEST_F(MemoryPaneTest, ProgramLinesShowTheirKeysAndCodes) {
    const LineCase cases[] = {
        {"44|40|3", "[ STO ] [ + ] 3", "001,44,40   3"},
        {"43|33|005", "[ g ] [ GTO ] 005", "002,43,33,005"},
        {"25", "[ % ]", "003,       25"},
        {"99", "", "004,       99"},  // no such key
        {"123|4567", "", "005,"},    // no such key, and no code text either
        {"", "", "006,"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) C::PrgLst[i + 1] = cases[i].code;
    face->UpdateDisplay();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(Cell(pane->lbPrg, int(i) + 1, 0), QString::fromUtf8(cases[i].keys));
        EXPECT_EQ(Cell(pane->lbPrg, int(i) + 1, 1), QString::fromUtf8(cases[i].codeText));
    }
    // Anything but the ALG marker on line 0 reads RPN.
    for (const char* marker : {"42|16", "", "junk"}) {
        C::PrgLst[0] = marker;
        face->UpdateDisplay();
        EXPECT_EQ(Cell(pane->lbPrg, 0, 1), "RPN") << marker;
    }
}

TEST_F(MemoryPaneTest, ValuesFollowTheStateAndTheNumberFormat) {
    KeyPress::press("12 i 3 ENTER 4");
    C::Nj[7] = -3;
    C::StoReg[19] = -2.5;
    face->UpdateDisplay();
    EXPECT_EQ(Cell(pane->lbFin, 1, 1), " 12.00%");
    EXPECT_EQ(Cell(pane->lbStk, 2, 1), " 3.00");
    EXPECT_EQ(Cell(pane->lbStk, 3, 1), " 4.00");  // the number being keyed in
    EXPECT_EQ(Cell(pane->lbReg, 7, 2), "-3");
    EXPECT_EQ(Cell(pane->lbReg, 19, 1), "-2.50");

    Settings_Vars::nDecs = 4;
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    pane->UpdValues();  // what the settings window does after a format change
    EXPECT_EQ(Cell(pane->lbFin, 1, 1), " 12,0000%");
    EXPECT_EQ(Cell(pane->lbReg, 19, 1), "-2,5000");
    EXPECT_EQ(Cell(pane->lbReg, 0, 1), " 0,0000");

    C::bLift = false;
    pane->UpdValues();
    EXPECT_EQ(Cell(pane->lbStk, 3, 0), "X");
    C::bLift = true;
    pane->UpdValues();
    EXPECT_EQ(Cell(pane->lbStk, 3, 0), "X\u2191");
}

TEST_F(MemoryPaneTest, ARefreshAnnouncesOnlyTheRowsThatChanged) {
    QSignalSpy regs(pane->lbReg->cells(), &QAbstractItemModel::dataChanged);
    QSignalSpy lines(pane->lbPrg->cells(), &QAbstractItemModel::dataChanged);
    pane->UpdValues();
    EXPECT_EQ(regs.count(), 0);
    EXPECT_EQ(lines.count(), 0);

    C::StoReg[42] = 1;
    C::StoReg[43] = 2;
    C::Nj[60] = 5;
    C::PrgLst[500] = "40";
    pane->UpdValues();
    ASSERT_EQ(regs.count(), 2);  // 42..43 as one run, and 60
    EXPECT_EQ(regs[0][0].toModelIndex().row(), 42);
    EXPECT_EQ(regs[0][1].toModelIndex().row(), 43);
    EXPECT_EQ(regs[1][0].toModelIndex().row(), 60);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines[0][0].toModelIndex().row(), 500);
}

TEST_F(MemoryPaneTest, ARefreshBeforeTheRowsExistDoesNothingAndTheOpenFillsThem) {
    C::StoReg[5] = 9;
    MemoryContainer early;
    early.UpdValues();  // the face's first refresh at start-up
    EXPECT_FALSE(early.IsOpen());
    EXPECT_EQ(early.lbReg->model()->rowCount(), 0);
    EXPECT_EQ(early.lbPrg->model()->rowCount(), 0);
    early.Event_Open();
    EXPECT_TRUE(early.IsOpen());
    EXPECT_EQ(early.lbReg->model()->rowCount(), 100);
    EXPECT_EQ(Cell(early.lbReg, 5, 1), " 9.00");
}

TEST_F(MemoryPaneTest, TheHighlightedRowIsWhiteOnBlueAndTheOthersOnTheDisplayColour) {
    auto pixel = [](MemList* list, int row) {
        const QImage image = list->viewport()->grab().toImage();
        return QColor(image.pixel(list->columnViewportPosition(1) + 3, row * 25 + 12));
    };
    const QColor blue(0, 0, 200), dsp(210, 230, 180);
    EXPECT_EQ(pixel(pane->lbPrg, 0), blue);  // line 0 is current
    EXPECT_EQ(pixel(pane->lbPrg, 1), dsp);
    C::prgLine = 2;
    face->UpdateDisplay();
    EXPECT_EQ(pixel(pane->lbPrg, 0), dsp);
    EXPECT_EQ(pixel(pane->lbPrg, 2), blue);

    EXPECT_EQ(pixel(pane->lbReg, 3), dsp);
    pane->lbReg->SetListIndex(3);
    EXPECT_EQ(pixel(pane->lbReg, 3), blue);

    // A brightness change recolours the rows without touching the texts.
    Settings_Vars::iDspBrth = 0;
    face->UpdateDisplay();
    const Rgb dim = Global_Variables::colorDsp;
    EXPECT_EQ(pixel(pane->lbReg, 4), QColor(dim.r, dim.g, dim.b));
    EXPECT_EQ(pixel(pane->lbReg, 3), blue);
}

// One notch of the wheel down over a list.
void TurnWheel(MemList* list) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
}

// The pixels of one column of a shown list as they are on the screen.
QImage ColumnOnScreen(QWidget* host, MemList* list, int column) {
    const QPoint origin = list->viewport()->mapTo(host, QPoint(list->columnViewportPosition(column) + 3, 0));
    return host->windowHandle()
        ->screen()
        ->grabWindow(host->winId(), origin.x(), origin.y(), 1, list->viewport()->height())
        .toImage();
}

// Switched off, the face takes the off colour without refreshing the pane.
// Whatever paints part of a list next (a selection, a wheel turn) must not
// leave the rows drawn before in the old colour beside new ones.
TEST_F(MemoryPaneTest, APartPaintedAfterAColourChangeRecoloursEveryRow) {
    const std::pair<const char*, std::function<void(MemList*)>> repaints[] = {
        {"a selection", [](MemList* list) { list->SetListIndex(5); }},
        {"a wheel turn", TurnWheel},
    };
    host->resize(850, 300);
    pane->show();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    MemList* list = pane->lbReg;
    for (const auto& [what, repaint] : repaints) {
        Global_Variables::colorDsp = Rgb{210, 230, 180};
        pane->Repaint();
        QCoreApplication::processEvents();

        Global_Variables::colorDsp = Rgb{105, 115, 90};
        repaint(list);
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        const QImage shown = ColumnOnScreen(host.get(), list, 1);
        for (int line = 0; line < 10; ++line) {
            const QColor expected = list->rowAt(line * 25 + 12) == 5 ? QColor(0, 0, 200) : QColor(105, 115, 90);
            EXPECT_EQ(shown.pixelColor(0, line * 25 + 12), expected) << what << ", line " << line;
        }
    }
}

// A running program moves the current line without a refresh. A wheel turn
// then paints the uncovered rows with the line of now; the row highlighted
// before must not stay blue beside it.
TEST_F(MemoryPaneTest, OneHighlightedProgramRowAfterTheLineMovedUnseen) {
    host->resize(850, 300);
    pane->show();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    C::prgLine = 4;
    face->UpdateDisplay();
    QCoreApplication::processEvents();

    C::prgLine = 11;  // as a run does, between refreshes
    TurnWheel(pane->lbPrg);
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    const QImage shown = ColumnOnScreen(host.get(), pane->lbPrg, 1);
    for (int line = 0; line < 10; ++line) {
        const int row = pane->lbPrg->rowAt(line * 25 + 12);
        EXPECT_EQ(shown.pixelColor(0, line * 25 + 12) == QColor(0, 0, 200), row == 11) << "row " << row;
    }
}

TEST_F(MemoryPaneTest, TheWheelScrollsProgramAndRegistersButNotStackOrFinancial) {
    host->resize(850, 300);
    pane->show();
    host->show();
    QCoreApplication::processEvents();
    const auto turn = TurnWheel;
    for (MemList* list : {pane->lbPrg, pane->lbReg}) {
        turn(list);
        EXPECT_GT(list->verticalScrollBar()->value(), 0);
    }
    turn(pane->lbStk);
    EXPECT_EQ(pane->lbStk->verticalScrollBar()->value(), 0);
    EXPECT_EQ(pane->lbPrg->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pane->lbPrg->focusPolicy(), Qt::NoFocus);
    // A refresh scrolls nothing, also when the current line is out of view.
    const int top = pane->lbPrg->verticalScrollBar()->value();
    C::prgLine = 900;
    face->UpdateDisplay();
    EXPECT_EQ(pane->lbPrg->verticalScrollBar()->value(), top);
}

struct LayoutCase {
    int width;
    int p, middle;
};

TEST(MemoryLayout, SideColumnsTake290Of850AndTheMiddleTheRest) {
    const LayoutCase cases[] = {{600, 204, 192}, {850, 290, 270}, {2400, 818, 764}, {1350, 460, 430}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.width);
        const MemLayout::Places at = MemLayout::ForWidth(c.width);
        EXPECT_EQ(at.bckPrg, QRect(0, 0, c.p, 300));
        EXPECT_EQ(at.bckStkFin, QRect(c.p, 0, c.middle, 300));
        EXPECT_EQ(at.bckReg, QRect(c.width - c.p, 0, c.p, 300));
        EXPECT_EQ(at.stxPrgMem, QRect(10, 0, c.p - 20, 20));
        EXPECT_EQ(at.lbPrg, QRect(10, 20, c.p - 20, 270));
        EXPECT_EQ(at.stxStack, QRect(c.p + 10, 0, c.middle - 20, 20));
        EXPECT_EQ(at.lbStk, QRect(c.p + 10, 20, c.middle - 20, 125));
        EXPECT_EQ(at.stxFinancial, QRect(c.p + 10, 145, c.middle - 20, 20));
        EXPECT_EQ(at.lbFin, QRect(c.p + 10, 165, c.middle - 20, 125));
        EXPECT_EQ(at.stxStoRegs, QRect(c.width - c.p + 10, 0, c.p - 20, 20));
        EXPECT_EQ(at.lbReg, QRect(c.width - c.p + 10, 20, c.p - 20, 270));
    }
    // Too narrow for the insets: widths stop at zero.
    EXPECT_EQ(MemLayout::ForWidth(40).lbPrg.width(), 0);
}

TEST_F(MemoryPaneTest, UpdLayoutPlacesTheControlsForThePaneWidth) {
    pane->resize(600, 300);
    pane->UpdLayout();
    EXPECT_EQ(pane->lbPrg->geometry(), QRect(10, 20, 184, 270));
    EXPECT_EQ(pane->lbReg->geometry(), QRect(406, 20, 184, 270));
    EXPECT_EQ(pane->lbStk->geometry(), QRect(214, 20, 172, 125));
    EXPECT_EQ(pane->lbFin->geometry(), QRect(214, 165, 172, 125));
    EXPECT_EQ(pane->bckStkFin->geometry(), QRect(204, 0, 192, 300));
}

}  // namespace
