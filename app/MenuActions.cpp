#include "app/MenuActions.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/MemoryFileActions.h"
#include "app/ShowSettings.h"
#include "app/WAbout.h"
#include "app/WFileData.h"
#include "app/WindowLayout.h"
#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/Undo.h"
#include "input/qt/DisplayMenu.h"

namespace MenuActions {

namespace G = Global_Variables;

namespace {

QRect Available() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

void Relayout(double scale) {
    G::scrScale = scale;
    MainWindow::instance()->UpdateLayout();
}

void RelayoutAndCentre(double scale) {
    Relayout(scale);
    MainWindow* window = MainWindow::instance();
    window->move(WindowLayout::CentredWindow(Available(), window->size()));
}

void SetChecked(const char* item, bool checked) {
    if (MainMenuBar* bar = MainMenuBar::Current()) bar->Find(QLatin1String(item))->setChecked(checked);
}

// The panes as their flags now say, the window where it is. A face grown
// by Increase Size as far as the window allows leaves no room for a pane:
// it gives up what the pane needs rather than push the pane out of the
// window.
void ShowPanes() {
    G::scrScale = std::min(G::scrScale, WindowLayout::LargestFitting(G::bWinTape, G::bWinMem));
    MainWindow::instance()->UpdateLayout();
}

void Redraw() {
    Calculator::EndOfEditing();
    enginePort().UpdateDisplay();
}

}  // namespace

void ViewSmall() { RelayoutAndCentre(WindowLayout::kMinimumSize); }
void ViewMedium() { RelayoutAndCentre(WindowLayout::kMediumSize); }
void ViewLarge() { RelayoutAndCentre(WindowLayout::kLargeSize); }
void ViewFull() {
    MainWindow* window = MainWindow::instance();
    RelayoutAndCentre(WindowLayout::MaximumFor(Available(), G::bWinTape, G::bWinMem, window->MenuBarHeight()));
}
void ViewPlus5() { Relayout(WindowLayout::Increased(G::scrScale, G::bWinTape, G::bWinMem)); }
void ViewMinus5() { Relayout(WindowLayout::Decreased(G::scrScale)); }

// Showing or hiding the tape leaves its printing as it is.
void ViewTape() {
    G::bWinTape = !G::bWinTape;
    ShowPanes();
    SetChecked("mViewTape", G::bWinTape);
}

void ViewMem() {
    G::bWinMem = !G::bWinMem;
    ShowPanes();
    SetChecked("mViewMem", G::bWinMem);
}

void EditCopy() { DisplayMenu::CopyX(); }
void EditPaste() { DisplayMenu::Act(DisplayMenu::Choice::Paste); }

// The same undo as g UNDO: it may give back an entry in progress, so the
// entry is not ended after it.
void EditUndo() {
    Calculator::Key4310();
    enginePort().UpdateDisplay();
}

void EditReset() {
    Calculator::InitMemory();
    Redraw();
}

void FileAbout() { WAbout::Show(); }
void FileLoad() { File_Actions::OpenMemoryFileAndRedraw(); }
void FileSave() { WFileData::Ask(); }

void FileSettings() {
    Redraw();
    ShowSettingsWindow();
}

void FileQuit() { MainWindow::instance()->close(); }

void Bind(MainMenuBar& bar) {
    const std::pair<const char*, void (*)()> actions[] = {
        {"mViewSmall", ViewSmall},     {"mViewMedium", ViewMedium}, {"mViewLarge", ViewLarge},
        {"mViewFull", ViewFull},       {"mViewMinus5", ViewMinus5}, {"mViewPlus5", ViewPlus5},
        {"mEditPaste", EditPaste},     {"mViewTape", ViewTape},     {"mEditCopy", EditCopy},
        {"mEditReset", EditReset},     {"mEditUndo", EditUndo},     {"mFileSettings", FileSettings}, {"mViewMem", ViewMem},
        {"mFileAbout", FileAbout},     {"mFileSave", FileSave},     {"mFileLoad", FileLoad},
        {"mFileQuit", FileQuit},
    };
    for (const auto& [name, action] : actions) bar.Bind(QLatin1String(name), action);
}

}  // namespace MenuActions
