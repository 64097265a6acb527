/*
 * Tests the tape window's tool buttons: Print, Trace, Copy and Clear, plus the static
 * TapeContainer::CopyText. Each fixture test drives a button through Click and then checks the
 * tape rows, the sounds recorded on the port, and the calculator globals the button touches. Print
 * writes the line on the display to the tape even when printing is off. Clear empties the tape
 * shown, and the tape file changes only when the tape is closed.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "engine/Program.h"
#include "tests/gui/TapeTestSupport.h"

namespace {

namespace G = Global_Variables;
namespace S = Settings_Vars;
namespace C = Calculator;

// One press and release of a tool button, as the mouse gives them.
void Click(buToolMaster* button) {
    // The release at the same point as the press completes a click.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(25, 15));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(25, 15));
}

TEST_F(TapeTest, PrintPrintsXEvenWithPrintingOff) {
    G::bPrint = false;
    C::Stk[1] = 12.5;
    Click(tape->buPrintDsp);
    EXPECT_EQ(Rows(), (std::vector<TapeRow>{{"X =  12.50", "L"}}));
    // The press, the row, the release.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"TypeReturn", "TypeReturn", "ClickUp"}));
    // Printing does not redraw the calculator display.
    EXPECT_EQ(port.updates, 0);
    EXPECT_TRUE(port.drawn.empty());
}

TEST_F(TapeTest, PrintEndsAnEntryFirst) {
    Type("12.5");
    ASSERT_TRUE(C::bEdit);
    Click(tape->buPrintDsp);
    EXPECT_EQ(Rows(), (std::vector<TapeRow>{{"X =  12.50", "L"}}));
    EXPECT_FALSE(C::bEdit);
    // The stack lifts: 12.5 has moved to Y (Stk[2]), so the print ended the entry the way ENTER
    // would.
    Type("3");
    EXPECT_EQ(X(), 3.0);
    EXPECT_EQ(C::Stk[2], 12.5);
}

TEST_F(TapeTest, PrintInProgramModePrintsTheLineShownAndChangesNothing) {
    Type("7");  // an entry left open when program mode began
    C::PrgLst[1] = "44|40|3";
    C::prgLine = 1;
    C::bPrgMode = true;
    C::DisplayPrg();
    const std::string shown = C::dspLine;
    Click(tape->buPrintDsp);
    // The row shows the line number with its key codes separated by spaces instead of "|". The
    // open entry and the current line stay as they were.
    EXPECT_EQ(Rows(), (std::vector<TapeRow>{{"+001,44 40 3", "L"}}));
    EXPECT_EQ(C::prgLine, 1);
    EXPECT_EQ(C::dspLine, shown);
    EXPECT_TRUE(C::bEdit);
    EXPECT_EQ(X(), 7.0);
}

TEST_F(TapeTest, TraceTwiceComesBackToTheStart) {
    for (bool start : {false, true}) {
        // The button's selection, the trace setting and printing all start the same, and one click
        // flips all three.
        S::bTrace = G::bPrint = tape->buTrace->bSelect = start;
        Click(tape->buTrace);
        EXPECT_EQ(S::bTrace, !start);
        EXPECT_EQ(tape->buTrace->bSelect, !start);
        EXPECT_EQ(G::bPrint, !start);
        Click(tape->buTrace);
        EXPECT_EQ(S::bTrace, start);
        EXPECT_EQ(tape->buTrace->bSelect, start);
        EXPECT_EQ(G::bPrint, start);
    }
    // Toggling trace adds no rows.
    EXPECT_TRUE(tape->Rows().empty());
}

TEST_F(TapeTest, ClickButtonsSoundTheClicks) {
    for (buToolMaster* button : {tape->buTrace, tape->buCopy, tape->buClear}) {
        port.Clear();
        Click(button);
        // These three buttons sound "Click" on press, unlike Print's "TypeReturn".
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"Click", "ClickUp"})) << button->TitleNormal.toStdString();
    }
}

TEST(TapeCopyText, RowsJoinedByCarriageReturns) {
    EXPECT_EQ(TapeContainer::CopyText({{"a", "b"}}), "a\tb");
    EXPECT_EQ(TapeContainer::CopyText({{"12", ""}, {"[ ENTER ]", " 12.00"}, {"", " 3.00"}}),
              "12\t\r[ ENTER ]\t 12.00\r\t 3.00");
    EXPECT_EQ(TapeContainer::CopyText({}), "");
}

TEST_F(TapeTest, CopyPutsTheTapeOnTheClipboard) {
    tape->PrintKey("12", "");
    tape->PrintKey("[ ENTER ]", " 12.00");
    tape->PrintKey("", " 3.00");
    Click(tape->buCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12\t\r[ ENTER ]\t 12.00\r\t 3.00");
}

TEST_F(TapeTest, CopyOfAnEmptyTapeLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Click(tape->buCopy);
    // Copy with no rows does not overwrite the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(TapeTest, ClearEmptiesTheTapeButNotTheFile) {
    Put(TapeFile::kFileName, "1\t\n");
    tape->Event_Open();
    tape->PrintKey("2", "");
    Click(tape->buClear);
    EXPECT_TRUE(tape->Rows().empty());
    EXPECT_EQ(Get(TapeFile::kFileName), QByteArray("1\t\n"));
    // Clearing an already empty tape is harmless.
    Click(tape->buClear);
    EXPECT_TRUE(tape->Rows().empty());
    ASSERT_EQ(tape->Event_Close(), QString());
    // The file is rewritten only at close, and after the clear it is written with no rows.
    EXPECT_EQ(Get(TapeFile::kFileName), QByteArray());
}

}  // namespace
