// What the menu items do: the window's sizes and panes, Copy, Paste, Reset,
// and the windows and dialogs they open.

#include <QClipboard>
#include <QScreen>

#include "app/MemoryFileActions.h"
#include "app/MenuActions.h"
#include "app/WAbout.h"
#include "app/WFileData.h"
#include "app/WindowLayout.h"
#include "engine/Program.h"
#include "input/qt/KeyInputField.h"
#include "keys/StackKeys.h"
#include "settings/SettingsWindow.h"
#include "tests/gui/MainWindowSupport.h"

namespace {

namespace C = Calculator;
namespace G = Global_Variables;
namespace W = WindowLayout;

// Fixture over the main window, adding the screen's available area and a helper that reads a menu
// item's check mark after refreshing the items.
class MenuActionsTest : public MainWindowTest {
protected:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    bool Checked(const char* name) const {
        // The check marks are read only after EnableMenuItems, the same step the menu runs before
        // it is shown, so they follow the current globals.
        window->MenuBar()->EnableMenuItems();
        return window->MenuBar()->Find(QLatin1String(name))->isChecked();
    }
};

// Moving the window to (3, 4) first means the position test can only pass if the action itself
// centres the window in the available area.
TEST_F(MenuActionsTest, FixedSizesAndMaximumCentreTheWindow) {
    // Maximum's scale comes from the available area with neither tape nor memory pane shown, so it
    // matches the window ViewFull builds here.
    const std::pair<void (*)(), double> cases[] = {
        {MenuActions::ViewSmall, 0.25},
        {MenuActions::ViewMedium, 0.4},
        {MenuActions::ViewLarge, 0.5},
        {MenuActions::ViewFull, W::MaximumFor(Available(), false, false, window->MenuBarHeight())},
    };
    for (const auto& [action, scale] : cases) {
        window->move(3, 4);
        action();
        EXPECT_EQ(G::scrScale, scale);
        EXPECT_EQ(window->size(), W::ForScale(scale, false, false, window->MenuBarHeight()).window) << scale;
        EXPECT_EQ(window->pos(), W::CentredWindow(Available(), window->size())) << scale;
    }
}

// With the memory pane on, the height limit leaves room for the pane allowance and the menu bar
// before dividing by 1400. The scale is the smaller of that and width / 2400, so on a 1920-wide
// screen the width allows at most 0.8.
TEST_F(MenuActionsTest, MaximumSizeFitsTheWindowWithItsMenuBarOnTheScreen) {
    G::bWinMem = true;
    MenuActions::ViewFull();
    const QRect available = Available();
    const double height = (available.height() - W::kMemoryAllowance - window->MenuBarHeight()) / 1400.0;
    EXPECT_EQ(G::scrScale, std::min(available.width() / 2400.0, height));
    EXPECT_LE(window->height(), available.height());
}

TEST_F(MenuActionsTest, StepsAndPaneTogglesLeaveTheWindowWhereItIs) {
    MenuActions::ViewSmall();
    window->move(30, 40);
    // Three steps up from 0.25 reach 0.39999999999999997 and not 0.4. Medium's check mark needs
    // the exact value, so it stays clear here.
    for (int i = 0; i < 3; ++i) MenuActions::ViewPlus5();
    EXPECT_EQ(G::scrScale, 0.39999999999999997);
    EXPECT_FALSE(Checked("mViewMedium"));
    EXPECT_EQ(window->pos(), QPoint(30, 40));

    MenuActions::ViewLarge();
    window->move(30, 40);
    // Two steps down from 0.5 land exactly on 0.4, so this time Medium is checked.
    MenuActions::ViewMinus5();
    MenuActions::ViewMinus5();
    EXPECT_EQ(G::scrScale, 0.4);
    EXPECT_TRUE(Checked("mViewMedium"));

    G::bPrint = true;
    MenuActions::ViewTape();
    EXPECT_TRUE(G::bWinTape);
    EXPECT_TRUE(window->MenuBar()->Find("mViewTape")->isChecked());
    // The window grows to the face with the tape beside it, at the unchanged scale.
    EXPECT_EQ(window->size(), W::ForScale(0.4, true, false, window->MenuBarHeight()).window);
    MenuActions::ViewTape();
    MenuActions::ViewMem();
    EXPECT_TRUE(G::bWinMem && !G::bWinTape);
    EXPECT_TRUE(G::bPrint);  // hiding the tape does not stop its printing
    EXPECT_EQ(window->pos(), QPoint(30, 40));
}

TEST_F(MenuActionsTest, APaneShownAtTheLargestScaleStillFitsInTheWindow) {
    // Increase Size stops where the face alone still fits; a pane shown
    // then would lie beyond the window's largest size, cut off.
    const std::pair<void (*)(), const char*> toggles[] = {{MenuActions::ViewTape, "tape"},
                                                          {MenuActions::ViewMem, "memory"}};
    // Each pane toggle starts from the largest scale at which the face alone fits. Showing the
    // pane must shrink the scale to what fits with the pane.
    for (const auto& [toggle, pane] : toggles) {
        G::bWinTape = G::bWinMem = false;
        G::scrScale = W::LargestFitting(false, false);
        window->UpdateLayout();
        toggle();
        EXPECT_EQ(G::scrScale, W::LargestFitting(G::bWinTape, G::bWinMem)) << pane;
        EXPECT_EQ(window->size(), W::ForScale(G::scrScale, G::bWinTape, G::bWinMem, window->MenuBarHeight()).window)
            << pane;
        // Hidden again, the pane leaves the scale as it is now.
        const double scale = G::scrScale;
        // Hiding the pane again keeps the reduced scale. It does not go back to the larger one.
        toggle();
        EXPECT_EQ(G::scrScale, scale) << pane;
    }
}

TEST_F(MenuActionsTest, CopyLetsTheEntryGoOn) {
    Type("12.5");
    MenuActions::EditCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.5");
    // The entry is still open after Copy, so "1" is appended to 12.5 and gives 12.51 instead of
    // starting a new number.
    Type("1");
    EXPECT_EQ(C::Stk[1], 12.51);
}

// After "3", the paste lifts the stack: X becomes 7 and Y becomes 3. After ENTER the stack is 7,
// 7, 3 with lift off, so the second paste overwrites X and Y and Z stay 7 and 3.
TEST_F(MenuActionsTest, PasteLiftsAsTheDisplaysPasteDoes) {
    G::bPrint = true;
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    Type("3");
    MenuActions::EditPaste();
    EXPECT_EQ(C::Stk[1], 7.0);
    EXPECT_EQ(C::Stk[2], 3.0);
    ASSERT_EQ(port.rows.size(), 1u);
    EXPECT_EQ(port.rows[0].keys, "Paste");
    Calculator::Key36();  // ENTER: no lift for what comes next
    MenuActions::EditPaste();
    EXPECT_EQ(C::Stk[2], 7.0);
    EXPECT_EQ(C::Stk[3], 3.0);
}

TEST_F(MenuActionsTest, CtrlZUndoesAsGUndoDoes) {
    Type("12");
    Calculator::Key36();  // ENTER
    Calculator::Key35();  // CLx: X 0, undo available
    ASSERT_TRUE(C::bUndo);
    // A disabled QAction ignores trigger(), and Undo is enabled only by this refresh, so it has to
    // run first.
    window->MenuBar()->EnableMenuItems();  // the Edit menu opened
    window->MenuBar()->Find("mEditUndo")->trigger();
    EXPECT_EQ(C::Stk[1], 12.0);
    EXPECT_FALSE(C::bUndo);
}

TEST_F(MenuActionsTest, ResetInProgramModeEmptiesTheProgramAndStaysThere) {
    C::bPrgMode = true;
    C::PrgLst[3] = "25";
    C::prgLine = 3;
    C::Stk[1] = 9;
    Settings_Vars::nDecs = 5;
    // Reset clears the program, the line and the stack but keeps the settings and program mode.
    // The display is redrawn exactly once.
    MenuActions::EditReset();
    EXPECT_TRUE(C::bPrgMode);
    EXPECT_EQ(C::PrgLst[3], "");
    EXPECT_EQ(C::prgLine, 0);
    EXPECT_EQ(C::Stk[1], 0.0);
    EXPECT_EQ(Settings_Vars::nDecs, 5);
    EXPECT_EQ(port.updates, 1);
}

TEST_F(MenuActionsTest, SettingsEndsTheEntryAndShowsTheWindowWithoutWaiting) {
    Type("4");
    MenuActions::FileSettings();
    EXPECT_FALSE(C::bEdit);
    ASSERT_NE(SettingsWindow::Current(), nullptr);
    EXPECT_TRUE(SettingsWindow::Current()->isVisible());
    delete SettingsWindow::Current();
}

TEST_F(MenuActionsTest, SaveAsksForAllFiveSectionsAndLeavesTheEntry) {
    Type("4");
    MenuActions::FileSave();
    ASSERT_NE(WFileData::Current(), nullptr);
    const File_Actions::Sections s = WFileData::Current()->Chosen();
    EXPECT_TRUE(s.stk && s.fin && s.regs && s.prgm && s.pref);
    EXPECT_TRUE(C::bEdit);
    delete WFileData::Current();
}

TEST_F(MenuActionsTest, ACancelledOpenStillEndsTheEntryAndRedraws) {
    // A file chooser that returns an empty string stands for a cancelled dialog. The entry still
    // ends and 4 stays in X, with no alert.
    File_Actions::SetFileDialogs([](const Ftypes::FileType&) { return QString(); }, nullptr);
    Type("4");
    MenuActions::FileLoad();
    File_Actions::SetFileDialogs(nullptr, nullptr);
    EXPECT_FALSE(C::bEdit);
    EXPECT_EQ(C::Stk[1], 4.0);
    EXPECT_EQ(port.updates, 1);
    EXPECT_TRUE(port.alerts.empty());
}

TEST_F(MenuActionsTest, AboutOpensOneWindow) {
    MenuActions::FileAbout();
    WAbout* about = WAbout::Current();
    ASSERT_NE(about, nullptr);
    // A second About request reuses the open window rather than making another.
    MenuActions::FileAbout();
    EXPECT_EQ(WAbout::Current(), about);
    delete about;
}

}  // namespace
