// The menu bar: its items, which of them may be used when, their check
// marks, and what the ON key does to it.

#include <QClipboard>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>
#include <QImage>
#include <QMenu>
#include <QMimeData>

#include "app/AppStyle.h"
#include "app/WindowLayout.h"
#include "input/qt/KeyInputField.h"
#include "tests/gui/MainWindowSupport.h"

namespace {

namespace G = Global_Variables;

// Fixture keeping the main window's menu bar, with helpers to find an item by object name and to
// read whether it is enabled.
class MenuBarTest : public MainWindowTest {
protected:
    MainMenuBar* bar = nullptr;
    void SetUp() override {
        MainWindowTest::SetUp();
        bar = window->MenuBar();
    }
    QAction* Item(const char* name) const { return bar->Find(QLatin1String(name)); }
    // Enabled after the enabling step, as the user finds it in the menu.
    bool Enabled(const char* name) const {
        // Enabled state is worked out in EnableMenuItems, the step run when a menu opens, so it is
        // called before each read.
        bar->EnableMenuItems();
        return Item(name)->isEnabled();
    }
};

TEST_F(MenuBarTest, TheMenusAndTheirItemsInOrder) {
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // Expected contents of each menu in display order. Separators are written with an empty
    // caption and have no shortcut.
    const std::pair<const char*, std::vector<Entry>> menus[] = {
        {"MenuFile",
         {{"mFileAbout", "About...", {}},
          {"mFileSep3", "", {}},
          {"mFileLoad", "Open...", QKeySequence("Ctrl+O")},
          {"mFileSave", "Save...", QKeySequence("Ctrl+S")},
          {"UntitledSeparator", "", {}},
          {"mFileSettings", "Settings...", {}},
          {"mFileSep4", "", {}},
          {"mFileQuit", "&Quit", QKeySequence("Ctrl+Q")}}},
        {"MenuEdit",
         {{"mEditUndo", "&Undo", QKeySequence("Ctrl+Z")},
          {"mEditSep1", "", {}},
          {"mEditCopy", "&Copy", QKeySequence("Ctrl+C")},
          {"mEditPaste", "&Paste", QKeySequence("Ctrl+V")},
          {"mEditSep2", "", {}},
          {"mEditReset", "Reset Calculator", {}}}},
        {"MenuView",
         {{"mViewTape", "Paper Tape", QKeySequence("Ctrl+T")},
          {"mViewSep1", "", {}},
          {"mViewMem", "Memory Content", QKeySequence("Ctrl+M")},
          {"mViewSep2", "", {}},
          {"mViewSmall", "Minimum Size", QKeySequence("Ctrl+1")},
          {"mViewMedium", "Medium Size", QKeySequence("Ctrl+2")},
          {"mViewLarge", "Large Size", QKeySequence("Ctrl+3")},
          {"mViewFull", "Maximum Size", {}},
          {"mViewSep3", "", {}},
          {"mViewPlus5", "Increase Size", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
          {"mViewMinus5", "Decrease Size", QKeySequence(Qt::CTRL | Qt::Key_Minus)}}},
    };
    const QList<QAction*> shown = bar->actions();
    ASSERT_EQ(shown.size(), 3);
    const char* captions[] = {"&File", "&Edit", "&View"};
    for (int m = 0; m < 3; ++m) {
        const auto& [menuName, entries] = menus[m];
        // The bar's top-level actions must be the named File, Edit and View menu actions, in that
        // order.
        EXPECT_EQ(shown[m], Item(menuName));
        EXPECT_EQ(shown[m]->text(), captions[m]);
        const QList<QAction*> items = shown[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(entries.size())) << menuName;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            EXPECT_EQ(items[i], Item(e.name)) << e.name;
            // An entry is a separator exactly when its expected caption is empty. Only real items
            // have their text compared.
            EXPECT_EQ(items[i]->isSeparator(), *e.caption == '\0') << e.name;
            if (!items[i]->isSeparator()) {
                EXPECT_EQ(items[i]->text(), e.caption) << e.name;
            }
            EXPECT_EQ(items[i]->shortcut(), e.shortcut) << e.name;
        }
    }
}

TEST_F(MenuBarTest, WhatMayBeUsedWhileTheCalculatorIsOff) {
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    Calculator::bUndo = true;
    G::bWinTape = true;
    G::scrScale = WindowLayout::kMediumSize;
    const char* onlyWhenOn[] = {"mFileSettings", "mFileSave", "mFileLoad", "mEditUndo", "mEditCopy", "mEditPaste"};
    const char* always[] = {"mFileAbout", "mFileQuit",   "mEditReset", "mViewTape",  "mViewMem",   "mViewSmall",
                            "mViewMedium", "mViewLarge", "mViewFull", "mViewPlus5", "mViewMinus5"};
    // Both power states are checked. Files, settings, undo and the clipboard items grey out while
    // off, while About, Quit, Reset and every View item stay usable.
    for (const bool off : {false, true}) {
        G::bOFF = off;
        for (const char* name : onlyWhenOn) EXPECT_EQ(Enabled(name), !off) << name << " off " << off;
        for (const char* name : always) EXPECT_TRUE(Enabled(name)) << name << " off " << off;
        // The check marks are the same either way.
        EXPECT_TRUE(Item("mViewTape")->isChecked());
        EXPECT_FALSE(Item("mViewMem")->isChecked());
        EXPECT_TRUE(Item("mViewMedium")->isChecked());
    }
}

TEST_F(MenuBarTest, UndoAndPasteFollowWhatThereIs) {
    Calculator::bUndo = false;
    EXPECT_FALSE(Enabled("mEditUndo"));
    EXPECT_TRUE(Enabled("mEditCopy"));
    Calculator::bUndo = true;
    EXPECT_TRUE(Enabled("mEditUndo"));

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("no number at all"));
    // Paste depends only on whether the clipboard holds text, not on whether that text is a
    // number. An image alone, or an empty clipboard, greys it.
    EXPECT_TRUE(Enabled("mEditPaste"));
    clipboard->clear();
    EXPECT_FALSE(Enabled("mEditPaste"));
    clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(Enabled("mEditPaste"));
}

TEST_F(MenuBarTest, SizeCheckMarksOnlyForTheExactScales) {
    // Only the three exact fixed scales check an item. Near values, 1.0 and NaN check none, and
    // Maximum and the step items are never checked.
    const std::pair<double, const char*> cases[] = {
        {0.25, "mViewSmall"}, {0.4, "mViewMedium"}, {0.5, "mViewLarge"},
        {0.3, nullptr},       {1.0, nullptr},       {0.39999999999999997, nullptr},
        {std::nan(""), nullptr},
    };
    for (const auto& [scale, checked] : cases) {
        G::scrScale = scale;
        bar->EnableMenuItems();
        for (const char* name : {"mViewSmall", "mViewMedium", "mViewLarge", "mViewFull", "mViewPlus5", "mViewMinus5"})
            EXPECT_EQ(Item(name)->isChecked(), checked && QLatin1String(name) == QLatin1String(checked))
                << scale << " " << name;
    }
}

TEST_F(MenuBarTest, AGreyedItemsShortcutDoesNothing) {
    Calculator::Stk[1] = 42;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("untouched"));
    // The Edit menu looked at while off: Copy greyed there.
    G::bOFF = true;
    QMenu* edit = Item("MenuEdit")->menu();
    // Opening the Edit menu while off runs its enabling step and greys Copy.
    edit->popup(window->mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(Item("mEditCopy")->isEnabled());
    edit->close();
    G::bOFF = false;
    // Back on, the shortcut copies the 42 in X although the menu last greyed Copy. So the shortcut
    // does not rely on the last greyed state.
    QTest::keyClick(window->efKeyInput, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "42");  // on again: the shortcut copies
    clipboard->setText(QStringLiteral("untouched"));
    G::bOFF = true;
    // Off again, neither the shortcut nor a direct trigger reaches the clipboard, which still
    // holds the placeholder text.
    QTest::keyClick(window->efKeyInput, Qt::Key_C, Qt::ControlModifier);
    Item("mEditCopy")->trigger();
    EXPECT_EQ(clipboard->text(), "untouched");
}

TEST_F(MenuBarTest, TheOnKeyHidesTheMenusButNotAboutOrQuitAndKeepsTheBarsHeight) {
    const int height = window->MenuBarHeight();
    const QRect faceAt = face->geometry();
    // Turning the calculator off hides the Edit and View menus and keeps only About, Settings and
    // Quit visible in File.
    bar->SetCalculatorOn(false);
    EXPECT_FALSE(Item("MenuEdit")->isVisible());
    EXPECT_FALSE(Item("MenuView")->isVisible());
    QStringList fileShown;
    for (QAction* item : Item("MenuFile")->menu()->actions())
        if (item->isVisible() && !item->isSeparator()) fileShown << item->objectName();
    EXPECT_EQ(fileShown, QStringList({"mFileAbout", "mFileSettings", "mFileQuit"}));
    // The bar's height must not change, or the face would move when the layout is redone.
    EXPECT_EQ(window->MenuBarHeight(), height);
    window->UpdateLayout();
    EXPECT_EQ(face->geometry(), faceAt);

    // Turning back on restores the hidden menus and the file items.
    bar->SetCalculatorOn(true);
    EXPECT_TRUE(Item("MenuEdit")->isVisible() && Item("MenuView")->isVisible());
    EXPECT_TRUE(Item("mFileLoad")->isVisible() && Item("mFileSave")->isVisible());
}

// The overflow button's icon is fetched only when drawn: it must be the
// desktop style's own all the same.
TEST(AppStyleTest, TheOverflowButtonShowsTheStylesOwnIcon) {
    // Installs the application's proxy style. Its base style supplies the icon the overflow button
    // is expected to show.
    AppStyle::Install();
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const auto which = QStyle::SP_ToolBarHorizontalExtensionButton;
    const QIcon own = style->baseStyle()->standardIcon(which);
    auto image = [](const QIcon& icon, qreal dpr) {
        return icon.pixmap(QSize(16, 16), dpr).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };

    QMenuBar bar;
    bar.setNativeMenuBar(false);
    for (const char* title : {"&File", "&Edit", "&View"}) bar.addMenu(QString::fromLatin1(title));
    // At 40 pixels the bar is too narrow for three menus, so Qt shows its extension button.
    bar.resize(40, bar.sizeHint().height());
    bar.show();
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->isVisible());
    EXPECT_FALSE(overflow->icon().isNull());
    // Icons are compared at device pixel ratios 1 and 2, converted to one pixel format so the
    // images compare pixel by pixel.
    for (const qreal dpr : {1.0, 2.0}) {
        EXPECT_FALSE(image(own, dpr).isNull());
        EXPECT_EQ(image(overflow->icon(), dpr), image(own, dpr)) << "at ratio " << dpr;
    }
    // Grabbing the button paints it, which fetches the icon through the style at draw time.
    EXPECT_FALSE(overflow->grab().isNull());
}

}  // namespace
