#pragma once
// The File, Edit and View menus of the main window, their items found by
// name ("mFileSave", "mViewTape", ...), and which items may be used now.
//
// An item's rule is tested twice: when its menu is about to show, to grey it
// out, and again when it is chosen, since a shortcut reaches the item without
// any menu being shown. A greyed item's shortcut therefore does nothing.

#include <QHash>
#include <QMenuBar>
#include <QString>
#include <functional>

class QAction;
class QMenu;

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget* parent);
    // The bar of the main window, or nullptr before the window is made.
    static MainMenuBar* Current();

    // An item, a separator or a menu's own entry ("MenuFile") by its name.
    QAction* Find(const QString& name) const;

    // Whether the item may be used now: About, Quit, Reset Calculator and
    // the View items always; Settings, Open, Save and Copy while the
    // calculator is on; Undo while on and something can be undone; Paste
    // while on and the clipboard holds text.
    static bool Allowed(const QString& name);

    // The enabling step: every item's enabled state from its rule, and the
    // check marks of the two panes and the three fixed sizes.
    void EnableMenuItems();

    // The ON key: while the calculator is off the Edit and View menus are
    // hidden, and File keeps only About, Settings and Quit, which the
    // desktop has nowhere else to show. The bar keeps its height.
    void SetCalculatorOn(bool on);

    // Runs `action` when the item is chosen and its rule allows it.
    void Bind(const QString& name, const std::function<void()>& action);

private:
    QMenu* AddMenu(const char* name, const QString& caption);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    void AddSeparator(QMenu* menu, const char* name);
    void Restore();

    QHash<QString, QAction*> entries_;
};
