/*
 * Lists the entries of each memory-pane menu as plain strings and turns such a list into a Qt
 * menu. The separator string becomes a separator, and every other entry becomes an action that
 * carries the entry as its data. PopUp shows the menu modally and reads back the chosen entry.
 */
#include "memview/RowMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace RowMenu {

namespace {

const QString kLoad = QStringLiteral("Load File...");
const QString kSave = QStringLiteral("Save File...");
// Build compares entries with this by value, so an entry equal to it never becomes an action.
const QString kLine = QStringLiteral("-");

}  // namespace

QStringList RegisterEntries() {
    return {QStringLiteral("Insert"), QStringLiteral("Delete"), kLine, QStringLiteral("Copy"), QStringLiteral("Paste"),
            QStringLiteral("Clear"), kLine, kLoad, kSave, kLine, QStringLiteral("Reset Registers")};
}

QStringList ProgramEntries(bool lineCommands) {
    QStringList entries{kLoad, kSave, kLine};
    // The block ends with its own separator, so Reset Program stays set apart either way.
    if (lineCommands)
        entries << QStringLiteral("Insert Line") << QStringLiteral("Delete Line") << QStringLiteral("Clear Line") << kLine;
    entries << QStringLiteral("Reset Program");
    return entries;
}

QStringList StackEntries() {
    return {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Clear"), kLine,
            QString::fromUtf8("\u2191Roll Up"), QString::fromUtf8("\u2193Roll Down"), kLine, kLoad, kSave, kLine,
            QStringLiteral("Reset Stack")};
}

QStringList FinancialEntries() {
    return {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Clear"), kLine, QStringLiteral("x12"),
            QString::fromUtf8("\u00f712"), kLine, kLoad, kSave, kLine, QStringLiteral("Reset Financial")};
}

QMenu* Build(const QStringList& entries) {
    // The menu is made without a parent, so whoever calls Build deletes it.
    auto* menu = new QMenu();
    for (const QString& e : entries) {
        if (e == kLine)
            menu->addSeparator();
        else
            menu->addAction(e)->setData(e);
    }
    return menu;
}

QString EntryOf(const QAction* item) { return item ? item->data().toString() : QString(); }

QString PopUp(const QStringList& entries) {
    QMenu* menu = Build(entries);
    // exec returns null when the menu is dismissed, and EntryOf turns that into empty text.
    const QString chosen = EntryOf(menu->exec(QCursor::pos()));
    delete menu;
    return chosen;
}

}  // namespace RowMenu
