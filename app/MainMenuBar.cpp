/*
 * Builds the main window's File, Edit and View menus and keeps every item, separator and menu
 * entry in entries_ under its object name, so the rest of the code finds them by name. Allowed
 * holds each item's rule, read from the calculator's state. EnableMenuItems applies the rules as a
 * menu opens, Restore re-enables everything once it closes, and Bind tests the rule again when an
 * item fires. SetCalculatorOn hides menus and items for the ON key, and Current hands the last bar
 * built to code that has no window at hand.
 */
#include "app/MainMenuBar.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include "app/WindowLayout.h"
#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"

namespace {

// A guarded pointer: it turns null when the bar is destroyed, so Current never hands out a dead
// bar.
QPointer<MainMenuBar> current;

// The File items a desktop without an application menu still shows while
// the calculator is off.
const char* const kApplicationItems[] = {"mFileAbout", "UntitledSeparator", "mFileSettings", "mFileSep4",
                                         "mFileQuit"};

// Text that is empty counts as none, so Paste stays grey for it.
bool ClipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MainMenuBar"));
    // The bar stays inside the window rather than moving to a desktop-wide menu bar, because the
    // window's sizes count its height through MenuBarHeight.
    setNativeMenuBar(false);
    current = this;
    // The window's dark background is for the face; the bar keeps the
    // desktop's own colours.
    QPalette own = QApplication::palette(this);
    // Setting each role to the value it already has marks it as set on this widget, so the bar
    // does not inherit the window's dark Window colour.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                           QPalette::ButtonText, QPalette::Text, QPalette::Base})
        own.setColor(role, own.color(role));
    setPalette(own);

    QMenu* file = AddMenu("MenuFile", QStringLiteral("&File"));
    AddItem(file, "mFileAbout", QStringLiteral("About..."));
    AddSeparator(file, "mFileSep3");
    AddItem(file, "mFileLoad", QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddItem(file, "mFileSave", QStringLiteral("Save..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddSeparator(file, "UntitledSeparator");
    AddItem(file, "mFileSettings", QStringLiteral("Settings..."));
    AddSeparator(file, "mFileSep4");
    AddItem(file, "mFileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = AddMenu("MenuEdit", QStringLiteral("&Edit"));
    AddItem(edit, "mEditUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddSeparator(edit, "mEditSep1");
    AddItem(edit, "mEditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    AddItem(edit, "mEditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    AddSeparator(edit, "mEditSep2");
    AddItem(edit, "mEditReset", QStringLiteral("Reset Calculator"));

    QMenu* view = AddMenu("MenuView", QStringLiteral("&View"));
    AddItem(view, "mViewTape", QStringLiteral("Paper Tape"), QKeySequence(Qt::CTRL | Qt::Key_T));
    AddSeparator(view, "mViewSep1");
    AddItem(view, "mViewMem", QStringLiteral("Memory Content"), QKeySequence(Qt::CTRL | Qt::Key_M));
    AddSeparator(view, "mViewSep2");
    AddItem(view, "mViewSmall", QStringLiteral("Minimum Size"), QKeySequence(Qt::CTRL | Qt::Key_1));
    AddItem(view, "mViewMedium", QStringLiteral("Medium Size"), QKeySequence(Qt::CTRL | Qt::Key_2));
    AddItem(view, "mViewLarge", QStringLiteral("Large Size"), QKeySequence(Qt::CTRL | Qt::Key_3));
    AddItem(view, "mViewFull", QStringLiteral("Maximum Size"));
    AddSeparator(view, "mViewSep3");
    AddItem(view, "mViewPlus5", QStringLiteral("Increase Size"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    AddItem(view, "mViewMinus5", QStringLiteral("Decrease Size"), QKeySequence(Qt::CTRL | Qt::Key_Minus));

    // Find gives nullptr for an unknown name, so each name here must match an item added above.
    for (const char* checkable : {"mViewTape", "mViewMem", "mViewSmall", "mViewMedium", "mViewLarge"})
        Find(QLatin1String(checkable))->setCheckable(true);

    // Hiding all three menus would let the bar shrink and shift the face.
    setFixedHeight(sizeHint().height());
}

MainMenuBar* MainMenuBar::Current() { return current; }

QMenu* MainMenuBar::AddMenu(const char* name, const QString& caption) {
    QMenu* menu = addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    // The menu's action gets the same name as the menu, because it is this action that goes into
    // entries_ and that SetCalculatorOn hides.
    menu->menuAction()->setObjectName(QLatin1String(name));
    entries_.insert(QLatin1String(name), menu->menuAction());
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::EnableMenuItems);
    // Once the menu is gone, every item's shortcut reaches its action again,
    // which tests the item's rule itself.
    connect(menu, &QMenu::aboutToHide, this, &MainMenuBar::Restore);
    return menu;
}

QAction* MainMenuBar::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    entries_.insert(QLatin1String(name), item);
    return item;
}

void MainMenuBar::AddSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    entries_.insert(QLatin1String(name), separator);
}

QAction* MainMenuBar::Find(const QString& name) const { return entries_.value(name); }

bool MainMenuBar::Allowed(const QString& name) {
    const bool on = !Global_Variables::bOFF;
    if (name == QLatin1String("mFileSettings") || name == QLatin1String("mFileSave") ||
        name == QLatin1String("mFileLoad") || name == QLatin1String("mEditCopy"))
        return on;
    if (name == QLatin1String("mEditUndo")) return on && Calculator::bUndo;
    // The clipboard is not asked while the calculator is off.
    if (name == QLatin1String("mEditPaste")) return on && ClipboardHoldsText();
    // Every other name, unknown ones included, is allowed.
    return true;
}

void MainMenuBar::EnableMenuItems() {
    // Separators and the menus' own entries are skipped, so only items are greyed and the menus
    // themselves stay open to use.
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (!it.value()->isSeparator() && !it.value()->menu()) it.value()->setEnabled(Allowed(it.key()));
    namespace G = Global_Variables;
    // The pane check marks are read fresh from bWinTape and bWinMem each time a menu opens.
    Find(QStringLiteral("mViewTape"))->setChecked(G::bWinTape);
    Find(QStringLiteral("mViewMem"))->setChecked(G::bWinMem);
    // Exact equality: a scale stepped to the double next to 0.4 is no
    // Medium Size.
    Find(QStringLiteral("mViewSmall"))->setChecked(G::scrScale == WindowLayout::kMinimumSize);
    Find(QStringLiteral("mViewMedium"))->setChecked(G::scrScale == WindowLayout::kMediumSize);
    Find(QStringLiteral("mViewLarge"))->setChecked(G::scrScale == WindowLayout::kLargeSize);
}

void MainMenuBar::Restore() {
    for (QAction* entry : std::as_const(entries_)) entry->setEnabled(true);
}

void MainMenuBar::SetCalculatorOn(bool on) {
    Find(QStringLiteral("MenuEdit"))->setVisible(on);
    Find(QStringLiteral("MenuView"))->setVisible(on);
    // The File items are read from the menu itself, so separators are included too, and they are
    // hidden unless they are among the kept names.
    const QList<QAction*> fileItems = Find(QStringLiteral("MenuFile"))->menu()->actions();
    for (QAction* item : fileItems) {
        bool kept = false;
        // With two separators in the kept list, File while off reads About, a line, Settings, a
        // line, Quit.
        for (const char* name : kApplicationItems) kept = kept || item->objectName() == QLatin1String(name);
        item->setVisible(on || kept);
    }
}

void MainMenuBar::Bind(const QString& name, const std::function<void()>& action) {
    // The lambda copies name and action, so both outlive this call; the connection ends with the
    // bar, which is its context object.
    connect(Find(name), &QAction::triggered, this, [name, action] {
        if (Allowed(name)) action();
    });
}
