/*
 * Open builds the menu at the pointer and maps the chosen action back to a Choice through its data
 * tag. It then deletes the menu and hands the choice to Act. Act runs Copy, Paste or Clear. Unless
 * nothing was chosen or the paste failed, Act then ends any entry in progress and redraws the
 * face.
 */
#include "input/qt/DisplayMenu.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QWidget>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/Port.h"
#include "keys/StackKeys.h"

namespace DisplayMenu {

namespace {

bool Paste() {
    const auto number = ReadNumber(QGuiApplication::clipboard()->text(), QLocale());
    if (!number) {
        Global_Methods::PlaySound(-1);
        return false;
    }
    // The stack is lifted only when bLift is set and bPending is not; otherwise the pasted number
    // overwrites X in place.
    if (Calculator::bLift && !Calculator::bPending) Calculator::LiftStack();
    Calculator::Stk[1] = *number;
    Global_Methods::PrintRow("Paste", Global_Methods::Display(Calculator::Stk[1]));
    return true;
}

}  // namespace

void CopyX() { QGuiApplication::clipboard()->setText(QString::fromStdString(NumText::Invariant(Calculator::Stk[1]))); }

QMenu* Build(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Copy"))->setData(static_cast<int>(Choice::Copy));
    menu->addAction(QStringLiteral("Paste"))->setData(static_cast<int>(Choice::Paste));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Clear"))->setData(static_cast<int>(Choice::Clear));
    return menu;
}

Choice ChoiceOf(const QAction* item) {
    return item && !item->isSeparator() ? static_cast<Choice>(item->data().toInt()) : Choice::None;
}

void Act(Choice choice) {
    switch (choice) {
        case Choice::None: return;
        case Choice::Copy: CopyX(); break;
        case Choice::Paste:
            if (!Paste()) return;
            break;
        case Choice::Clear: Calculator::Key35(); break;
    }
    Calculator::EndOfEditing();
    enginePort().UpdateDisplay();
}

std::optional<double> ReadNumber(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    // The plain form is tried before the locale form, so text that the plain reading accepts never
    // goes to the locale reading.
    if (auto plain = NumText::ParseNumber(trimmed.toStdString())) return plain;
    bool ok = false;
    const double x = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    // Folds a pasted -0.0 into 0.0, since -0.0 == 0.0 is true.
    return x == 0.0 ? 0.0 : x;
}

void Open(QWidget* display) {
    QMenu* menu = Build(display);
    const QAction* chosen = menu->exec(QCursor::pos());
    const Choice choice = ChoiceOf(chosen);
    // chosen points into the menu, so it is turned into a Choice before the delete, and Act never
    // touches the menu.
    delete menu;
    Act(choice);
}

}  // namespace DisplayMenu
