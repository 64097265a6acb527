/*
 * Drives the single main window through its layout rules and input routing. Each test starts from
 * the fixture's 0.3 scale with no panes, changes Global_Variables flags or the pane pointers on
 * MainWindow, then calls Open or UpdateLayout and checks the sizes. The calculator face is 2400 ×
 * 1400 times the scale, the tape pane adds 250 pixels on the right and the memory pane 300 below,
 * all under the menu bar. Tests that install their own panes detach them and null the static
 * pointers before those widgets go out of scope, because the window is shared by every test.
 */
#include <QApplication>
#include <QTest>

#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/WindowLayout.h"
#include "face/CalcContainer.h"
#include "input/qt/KeyInputField.h"
#include "memview/MemoryContainer.h"
#include "tape/TapeContainer.h"
#include "tape/buToolMaster.h"
#include "tests/gui/MainWindowSupport.h"

namespace {

namespace G = Global_Variables;
namespace S = Settings_Vars;

TEST_F(MainWindowTest, Settings) {
    EXPECT_EQ(window->windowTitle(), "Zavik-T5R Velluna");
    EXPECT_GT(window->MenuBarHeight(), 0);
    EXPECT_EQ(window->MenuBar()->geometry(), QRect(0, 0, window->width(), window->MenuBarHeight()));
    EXPECT_EQ(window->minimumSize(), WithBar({600, 338}));
    EXPECT_EQ(window->maximumSize(), WithBar({4800, 2700}));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_EQ(face->parentWidget(), window);
    // The key field lies wholly outside the visible area, 50 pixels above the top; the focus tests
    // below expect it to be the widget that holds the focus.
    EXPECT_EQ(window->efKeyInput->geometry(), QRect(0, -50, 80, 22));
}

TEST_F(MainWindowTest, OpenClampsTheStoredScale) {
    // Open clamps the stored scale: 0.1 becomes 0.25, a 600 × 350 face, and 3.0 becomes 1, the
    // full 2400 × 1400 face, while 0.3 is in range and kept as 720 × 420.
    const std::pair<double, QSize> cases[] = {{0.1, {600, 350}}, {3.0, {2400, 1400}}, {0.3, {720, 420}}};
    for (const auto& [stored, size] : cases) {
        G::scrScale = stored;
        window->Open();
        EXPECT_EQ(G::scrScale, WindowLayout::Clamp(stored)) << stored;
        EXPECT_EQ(window->size(), WithBar(size)) << stored;
        EXPECT_EQ(face->geometry(), BelowBar(QRect(QPoint(0, 0), size))) << stored;
    }
}

TEST_F(MainWindowTest, LayoutFollowsScaleAndPanes) {
    G::scrScale = 0.35;
    window->UpdateLayout();
    // 2400 × 0.35 = 840; the expected height is 489 rather than 490, so this figure follows how
    // the layout rounds 1400 × 0.35 in floating point.
    EXPECT_EQ(window->size(), WithBar({840, 489}));
    G::bWinTape = G::bWinMem = true;
    G::scrScale = 0.3;
    window->UpdateLayout();
    // Both panes at 0.3: 720 face width + 250 tape width = 970, and 420 face height + 300 memory
    // height = 720.
    EXPECT_EQ(window->size(), WithBar({970, 720}));
    EXPECT_EQ(face->geometry(), BelowBar({0, 0, 720, 420}));
    G::scrScale = 1.05;  // a View menu step may leave the scale above 1
    G::bWinTape = G::bWinMem = false;
    window->UpdateLayout();
    // UpdateLayout does not clamp the scale as Open does: 2400 × 1.05 = 2520 and 1400 × 1.05 =
    // 1470.
    EXPECT_EQ(window->size(), WithBar({2520, 1470}));
}

TEST_F(MainWindowTest, ShownPanesGoTheirPlaces) {
    QWidget tape, memory;
    MainWindow::objTape = &tape;
    MainWindow::objMem = &memory;
    G::bWinTape = G::bWinMem = true;
    window->Open();
    EXPECT_EQ(tape.parentWidget(), window);
    // With the memory pane shown, the tape runs down beside both the face and the memory pane, 420
    // + 300 = 720 tall, and the memory pane spans the face's width beneath it.
    EXPECT_EQ(tape.geometry(), BelowBar({720, 0, 250, 720}));
    EXPECT_EQ(memory.geometry(), BelowBar({0, 420, 720, 300}));
    EXPECT_TRUE(tape.isVisible() && memory.isVisible());
    G::bWinMem = false;
    window->UpdateLayout();
    // With the memory pane hidden, the tape shrinks to the face's height of 420.
    EXPECT_EQ(tape.geometry(), BelowBar({720, 0, 250, 420}));
    EXPECT_FALSE(memory.isVisible());
    EXPECT_EQ(memory.geometry(), BelowBar({0, 420, 720, 300}));  // a hidden pane stays put
    // Detaches the local widgets and clears the static pointers, so later tests start with no
    // panes.
    tape.setParent(nullptr);
    memory.setParent(nullptr);
    MainWindow::objTape = nullptr;
    MainWindow::objMem = nullptr;
}

TEST_F(MainWindowTest, MemoryPaneShownAgainShowsTodaysValues) {
    MemoryContainer memory;
    MainWindow::objMem = &memory;
    G::bWinMem = true;
    window->Open();
    G::bWinMem = false;
    window->UpdateLayout();
    // Typed while the pane is hidden, so the value can reach the pane only if showing it again
    // refreshes its lists.
    Type("42");  // an entry, while the pane is hidden
    G::bWinMem = true;
    window->UpdateLayout();
    EXPECT_EQ(memory.lbStk->cells()->Text(3, 1).trimmed(), "42.00");  // the X row
    G::bWinMem = false;
    window->UpdateLayout();
    memory.setParent(nullptr);
    MainWindow::objMem = nullptr;
}

TEST_F(MainWindowTest, AHiddenMemoryPaneIsMadeOnlyWhenFirstShown) {
    QWidget memory;
    int made = 0;
    // The factory counts its calls; objMem stays null until the pane is first needed.
    MainWindow::makeMem = [&memory, &made]() -> QWidget* {
        ++made;
        return &memory;
    };
    G::bWinMem = false;
    window->Open();
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(MainWindow::objMem.isNull());
    G::bWinMem = true;
    window->UpdateLayout();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(memory.parentWidget(), window);
    EXPECT_EQ(memory.geometry(), BelowBar({0, 420, 720, 300}));
    EXPECT_TRUE(memory.isVisible());
    G::bWinMem = false;
    window->UpdateLayout();
    G::bWinMem = true;
    window->UpdateLayout();
    // Hiding and then showing the pane again reuses objMem instead of calling the factory a second
    // time.
    EXPECT_EQ(made, 1) << "made once";
    memory.setParent(nullptr);
    MainWindow::objMem = nullptr;
    // The factory is cleared as well, because it captures locals of this test.
    MainWindow::makeMem = nullptr;
    G::bWinMem = false;
}

TEST_F(MainWindowTest, EmbeddingTheTapeOpensIt) {
    TapeContainer tape;
    MainWindow::objTape = &tape;
    // bTrace is set before Open, so embedding the tape must open it with the trace button already
    // selected.
    S::bTrace = true;
    window->Open();
    EXPECT_EQ(tape.parentWidget(), window);
    EXPECT_TRUE(tape.IsOpen());
    EXPECT_TRUE(tape.buTrace->bSelect);
    tape.setParent(nullptr);
    MainWindow::objTape = nullptr;
}

struct DragCase {
    const char* name;
    QSize dragged;
    bool tape;
    double scale;
    QSize window;
};

// Each case drags to a size below the bar and expects the scale set by the limiting side. 3000 ×
// 1000 is wider than 12:7, so 1000 / 1400 ≈ 0.714 sets the width to 1714. 700 × 600 is taller, so
// 700 / 2400 ≈ 0.2917 gives a height of 408. A height of 340 is below the smallest face, so the
// scale stops at 0.25 and the window becomes 600 × 350. With the tape shown, its 250 pixels come
// off first, leaving 1200 × 700 at 0.5.
const DragCase kDrags[] = {
    {"ExactlyTwelveToSeven", {1200, 700}, false, 0.5, {1200, 700}},
    {"WideHeightDecides", {3000, 1000}, false, 0.7142857142857143, {1714, 1000}},
    {"TallWidthDecides", {700, 600}, false, 0.2916666666666667, {700, 408}},
    {"TooLowForTheSmallestFace", {1000, 340}, false, 0.25, {600, 350}},
    {"TapeTakenOffFirst", {1450, 700}, true, 0.5, {1450, 700}},
};

class WindowDrag : public MainWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WindowDrag, SetsTheScaleAndKeepsTheProportions) {
    G::bWinTape = GetParam().tape;
    window->UpdateLayout();
    // Sizes below the menu bar: the bar takes no part in the scale.
    DragTo(WithBar(GetParam().dragged));
    EXPECT_EQ(G::scrScale, GetParam().scale);
    EXPECT_EQ(window->size(), WithBar(GetParam().window));
    // Its own resize coming back changes nothing: the size does not creep.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(G::scrScale, GetParam().scale);
    EXPECT_EQ(window->size(), WithBar(GetParam().window));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowDrag, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, KeyFieldKeepsTheFocus) {
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
    QTest::keyClick(window->efKeyInput, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
    // Clicks on a key and on the display's parent must not take the focus from the key field.
    QTest::mouseClick(face->Key(5), Qt::LeftButton);
    QTest::mouseClick(face->Display->parentWidget(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
    // Even a control that asks for the focus hands it back.
    face->Key(3)->setFocusPolicy(Qt::StrongFocus);
    face->Key(3)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
    // Restores the key's policy so the shared face is unchanged for the next test.
    face->Key(3)->setFocusPolicy(Qt::NoFocus);
}

TEST_F(MainWindowTest, TypingReachesTheCalculator) {
    QTest::keyClicks(QApplication::focusWidget(), "12.5");
    // Stk[1] is X, so the typed characters reached the engine as one number entry.
    EXPECT_EQ(Calculator::Stk[1], 12.5);
}

TEST_F(MainWindowTest, MouseOnAKeyPressesIt) {
    QTest::mouseClick(face->Key(7), Qt::LeftButton);
    EXPECT_EQ(Calculator::Stk[1], 7.0);
    // The port records the key drawn pressed and then released.
    const std::vector<std::pair<int64_t, bool>> expected = {{7, true}, {7, false}};
    EXPECT_EQ(port.keysDrawn, expected);
}

}  // namespace
