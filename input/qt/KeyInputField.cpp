#include "input/qt/KeyInputField.h"

#include <QKeyEvent>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"

namespace {

constexpr int64_t kSpace = 32;

}  // namespace

KeyInputField::KeyInputField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("efKeyInput"));
    // Above the content area: it holds the focus but is never seen.
    setGeometry(0, -50, 80, 22);
    setFocusPolicy(Qt::StrongFocus);
    // Characters come as plain key events, not through an input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::optional<int64_t> KeyInputField::CharacterCode(const QKeyEvent& event) {
    const QString text = event.text();
    if (!text.isEmpty()) return static_cast<int64_t>(text.toUcs4().value(0));
    switch (event.key()) {
        case Qt::Key_Left: return 28;
        case Qt::Key_Right: return 29;
        case Qt::Key_Up: return 30;
        case Qt::Key_Down: return 31;
        case Qt::Key_Delete: return 127;
        default: return std::nullopt;
    }
}

int64_t KeyInputField::Fold(int64_t code) { return code < 8 || (code >= 10 && code <= 12) ? 13 : code; }

std::optional<int64_t> KeyInputField::KeyFor(int64_t code) {
    const auto& table = Settings_Vars::keyAsciiEquiv;
    const auto it = table.find(Fold(code));
    if (it == table.end() || !KeyCodes::ValidIndex(it->second)) return std::nullopt;
    return it->second;
}

bool KeyInputField::IsChord(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

quint32 KeyInputField::PhysicalKey(const QKeyEvent& event) {
    // The scan code names the key itself; the key code follows Shift on some
    // keys ("1" and "!"), so it serves only where no scan code is given.
    return event.nativeScanCode() ? event.nativeScanCode() : static_cast<quint32>(event.key()) | 0x80000000u;
}

bool KeyInputField::focusNextPrevChild(bool) { return false; }  // Tab is x≷y, not a focus move

void KeyInputField::keyPressEvent(QKeyEvent* event) {
    if (IsChord(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    const auto code = CharacterCode(*event);
    if (!code || event->isAutoRepeat()) return;
    const quint32 physical = PhysicalKey(*event);
    if (held_.contains(physical)) return;  // a press we never saw released

    if (*code == kSpace) {
        held_.insert(physical, {Held::Space});
        enginePort().Speak(Global_Methods::Display(Calculator::Stk[1]));
    } else if (const auto index = KeyFor(*code)) {
        held_.insert(physical, {Held::Key, *index});
        Dispatch([&] { Dispatcher::kbdDown(*index); });
    } else {
        held_.insert(physical, {Held::Unassigned});
        Global_Methods::PlaySound(-1);
    }
}

void KeyInputField::Dispatch(const std::function<void()>& call) {
    const bool outermost = !busy_;
    busy_ = true;
    call();
    if (!outermost) return;
    busy_ = false;
    if (releasePending_) ReleaseAll();
}

void KeyInputField::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    const auto it = held_.constFind(PhysicalKey(*event));
    if (it == held_.constEnd()) return;  // its press went elsewhere or was a chord
    const Held held = *it;
    held_.erase(it);
    Release(held);
}

void KeyInputField::Release(const Held& held) {
    Global_Methods::PlaySound(1);
    if (held.kind == Held::Unassigned)
        Global_Methods::PlaySound(-1);
    else if (held.kind == Held::Key)
        Dispatch([&] { Dispatcher::kbdUp(held.index); });
}

void KeyInputField::ReleaseAll() {
    releasePending_ = false;
    while (!held_.isEmpty()) {
        const auto it = held_.begin();
        const Held held = *it;
        held_.erase(it);
        Release(held);
    }
}

void KeyInputField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The release of a key held now would reach some other window: finish
    // it here, or as soon as the press that took the focus away is done.
    if (busy_)
        releasePending_ = true;
    else
        ReleaseAll();
}
