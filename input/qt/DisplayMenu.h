#pragma once
// The display's pop-up menu: Copy puts X on the clipboard as plain number
// text, Paste puts a number from the clipboard into X, Clear clears X. Every
// press on the display opens it.

#include <QString>
#include <optional>

class QAction;
class QLocale;
class QMenu;
class QWidget;

namespace DisplayMenu {

enum class Choice { None, Copy, Paste, Clear };

// The menu's four items: "Copy", "Paste", a separator, "Clear".
QMenu* Build(QWidget* parent);
// The choice an item of the built menu stands for: kept beside the item's
// text, which a desktop theme may change by adding accelerators ("&").
Choice ChoiceOf(const QAction* item);

// Puts X on the clipboard as plain number text ("." and no grouping) and
// nothing else: an entry in progress goes on.
void CopyX();

// Carries out a choice on the calculator and redraws the face. A paste of
// text that is no number plays the error sound and changes nothing.
void Act(Choice choice);

// The number in a text pasted into the calculator: the plain form Copy writes
// ("." and no grouping) or the user's own locale form; nothing for anything
// else, an infinity included.
std::optional<double> ReadNumber(const QString& text, const QLocale& locale);

// Pops the menu up at the mouse pointer, waits for the choice and carries it
// out: what a press on the display does.
void Open(QWidget* display);

}  // namespace DisplayMenu
