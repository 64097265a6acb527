#pragma once
// The row-command menus of the memory pane: their entries ("-" is a
// separator), the command key an entry is known by (its first two
// characters), and the pop-up that asks the user.

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace RowMenu {

QStringList RegisterEntries();
// The line commands are offered on lines 1..999 only.
QStringList ProgramEntries(bool lineCommands);
QStringList StackEntries();
QStringList FinancialEntries();

inline QString CommandKey(const QString& entry) { return entry.left(2); }

// Shows entries and gives back the chosen one, or an empty text when the
// menu was dismissed. Tests put their own chooser in the pop-up's place.
using Chooser = std::function<QString(const QStringList& entries)>;

// The menu of these entries, and the entry an item of it stands for. The
// entry is kept beside the item's text: a desktop theme may add keyboard
// accelerators ("&") to the texts shown.
QMenu* Build(const QStringList& entries);
QString EntryOf(const QAction* item);

// The pop-up at the mouse pointer; waits for the choice.
QString PopUp(const QStringList& entries);

}  // namespace RowMenu
