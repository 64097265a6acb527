#pragma once
// The main window's hidden key field. It holds the keyboard focus and turns
// each typed character into a press and a release of the calculator key that
// the keyboard-equivalents table assigns to it; the space bar speaks X.
//
// What the toolkit would otherwise do with some keys is kept away: Tab does
// not move the focus, auto-repeat does not press a key again, Ctrl, Alt and
// Meta chords are left to the window (they are never calculator keys), and a
// release always goes to the key its press went to, whatever Shift did in
// between. Keys still held when the focus leaves are released then.

#include <QHash>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

class KeyInputField : public QWidget {
    Q_OBJECT
public:
    explicit KeyInputField(QWidget* parent = nullptr);

    // The character code of a key event: the first character of its text;
    // for keys without text, the codes those keys traditionally carry
    // (arrows 28..31, Delete 127); nothing for keys that type nothing
    // (modifiers, function keys).
    static std::optional<int64_t> CharacterCode(const QKeyEvent& event);
    // Codes below 8 and 10, 11, 12 count as Return.
    static int64_t Fold(int64_t code);

    // The key index the table assigns to a typed character code (after
    // folding); nothing when unassigned or naming no key.
    static std::optional<int64_t> KeyFor(int64_t code);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What a press did, so that its release does the same.
    struct Held {
        enum Kind { Space, Unassigned, Key } kind;
        int64_t index = -1;
    };

    static bool IsChord(const QKeyEvent& event);
    static quint32 PhysicalKey(const QKeyEvent& event);
    // Calls the dispatcher; once the outermost call is done, finishes the
    // keys the focus left behind while it ran.
    void Dispatch(const std::function<void()>& call);
    void Release(const Held& held);
    void ReleaseAll();

    QHash<quint32, Held> held_;
    bool busy_ = false;          // inside a press or a release of the dispatcher
    bool releasePending_ = false;  // the focus left while busy
};
