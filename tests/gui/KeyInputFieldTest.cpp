/*
 * Drives KeyInputField with key events sent to it in a shown window, and checks what the recording
 * port behind the engine fixture saw: which calculator keys were drawn down and up, which sounds
 * played, and what was spoken. The KeyField fixture gives the field the focus and empties the
 * port, so each test sees only its own events. Type turns each character into a Qt key and sends a
 * press and a release. The kTyped cases pair a typing action with the key indexes it must press.
 * The other tests cover case, auto-repeat, the space bar, characters with no key, focus loss, and
 * the static CharacterCode and Fold helpers.
 */
#include <QApplication>
#include <functional>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "input/qt/KeyInputField.h"
#include "tests/core/TestSupport.h"

namespace {

namespace C = Calculator;

// The field in a shown window, holding the focus, with the real dispatcher
// and calculator behind it.
class KeyField : public EngineTest {
public:
    // The window is the field's parent, so the field is destroyed along with it.
    QWidget window;
    KeyInputField* field = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        field = new KeyInputField(&window);
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        // The window must be active and the field focused, because Send delivers to
        // QApplication::focusWidget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Empties what the port recorded during setup, so every test starts from empty lists.
        port.Clear();
    }

    void Send(QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier,
              bool autoRepeat = false) {
        QKeyEvent event(type, key, mods, text, autoRepeat);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    void Down(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::KeyPress, key, text, mods);
    }
    void Up(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::KeyRelease, key, text, mods);
    }
    void Click(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Down(key, text, mods);
        Up(key, text, mods);
    }

    // Types plain characters as the keyboard delivers them.
    void Type(const QString& chars) {
        for (QChar c : chars) {
            // The key code is the upper-case character's code, as Qt's letter and digit keys use,
            // so 'r' sends Qt::Key_R with the text "r". Tab, backspace and CR get their named keys
            // instead.
            int key = c.toUpper().unicode();
            if (c == '\t') key = Qt::Key_Tab;
            if (c == '\b') key = Qt::Key_Backspace;
            if (c == '\r') key = Qt::Key_Return;
            Click(key, QString(c));
        }
    }

    // The keys pressed, in order, as the dispatcher drew them down.
    std::vector<int64_t> Pressed() const {
        std::vector<int64_t> keys;
        // keysDrawn holds (index, down) pairs in order; only the presses are kept here.
        for (const auto& [index, down] : port.keysDrawn)
            if (down) keys.push_back(index);
        return keys;
    }

    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const auto& s : port.sounds) names.push_back(s.first);
        return names;
    }
};

struct TypedCase {
    const char* name;
    std::function<void(KeyField&)> typing;
    std::vector<int64_t> keys;  // indexes pressed
};

// For example, "12\r3+" presses 1, 2, ENTER (30), 3 and + (31).
const TypedCase kTyped[] = {
    {"Digits", [](KeyField& t) { t.Type("12"); }, {1, 2}},
    {"ReturnIsEnterPlusIsPlus", [](KeyField& t) { t.Type("12\r3+"); }, {1, 2, 30, 3, 31}},
    {"TabIsSwap", [](KeyField& t) { t.Type("7\t"); }, {7, 28}},
    {"BackspaceIsClx", [](KeyField& t) { t.Type("45\b"); }, {4, 5, 29}},
    {"KeypadEnterIsEnter",
     [](KeyField& t) {
         t.Type("2");
         // Keypad Enter, sent with KeypadModifier and text "\r", presses ENTER (30) like Return
         // does.
         t.Click(Qt::Key_Enter, "\r", Qt::KeypadModifier);
         t.Type("3*");
     },
     {2, 30, 3, 17}},
    {"ControlCodesFoldToReturn",
     [](KeyField& t) {
         // Codes 3, 10 and 12 typed alone all fold to 13 and press key 30.
         t.Click(Qt::Key_unknown, QString(QChar(3)));
         t.Click(Qt::Key_unknown, QString(QChar(10)));
         t.Click(Qt::Key_unknown, QString(QChar(12)));
     },
     {30, 30, 30}},
    {"ControlChordIsNoKey",
     [](KeyField& t) {
         t.Type("3");
         // Held with Control, the same code 3 presses nothing, and the next digit is still taken.
         t.Click(Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
         t.Type("4");
     },
     {3, 4}},
    {"AltChordIsNoKey",
     [](KeyField& t) {
         t.Type("3");
         t.Click(Qt::Key_5, "5", Qt::AltModifier);
     },
     {3}},
    {"ShiftAloneIsNoKey",
     [](KeyField& t) {
         t.Type("8");
         // Shift alone carries no text, presses nothing and leaves the Return that follows
         // unaffected.
         t.Click(Qt::Key_Shift, "", Qt::ShiftModifier);
         t.Type("\r");
     },
     {8, 30}},
};

class Typed : public KeyField, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(Typed, PressesItsKeys) {
    GetParam().typing(*this);
    EXPECT_EQ(Pressed(), GetParam().keys);
    // Focus stays on the field after each case.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(KeyField, TypedDigitsReachTheCalculator) {
    Type("12.5");
    EXPECT_EQ(C::Stk[1], 12.5);
    // After "12.5" the X register holds 12.5 and bEdit is still set.
    EXPECT_TRUE(C::bEdit);
}

INSTANTIATE_TEST_SUITE_P(Cases, Typed, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyField, CaseChoosesTheKey) {
    // Case picks different keys, e.g. 'R' is 25 but 'r' is 36, and 'D' is 27 but 'd' is 21.
    const std::pair<char, int64_t> expected[] = {{'R', 25}, {'r', 36}, {'S', 26}, {'s', 35}, {'D', 27}, {'d', 21}};
    for (const auto& [c, index] : expected) EXPECT_EQ(KeyInputField::KeyFor(c), index) << c;
    Type("sD");
    const std::vector<int64_t> pressed = {35, 27};
    EXPECT_EQ(Pressed(), pressed);
}

TEST_F(KeyField, ReleaseGoesToThePressedKeyWhateverShiftDid) {
    Down(Qt::Key_R, "R", Qt::ShiftModifier);  // R/S
    // The release carries "r", which alone would mean key 36, yet it goes to key 25, the key the
    // press drew down.
    Up(Qt::Key_R, "r");                        // Shift let go first
    const std::vector<std::pair<int64_t, bool>> expected = {{25, true}, {25, false}};
    EXPECT_EQ(port.keysDrawn, expected);
}

TEST_F(KeyField, AutoRepeatPressesOnce) {
    Down(Qt::Key_7, "7");
    for (int i = 0; i < 5; ++i) {
        // Auto-repeat release and press pairs are ignored: one digit 7, one press and release
        // drawn, and one Click and one ClickUp.
        Send(QEvent::KeyRelease, Qt::Key_7, "7", Qt::NoModifier, true);
        Send(QEvent::KeyPress, Qt::Key_7, "7", Qt::NoModifier, true);
    }
    Up(Qt::Key_7, "7");
    EXPECT_EQ(C::Stk[1], 7.0);
    const std::vector<std::pair<int64_t, bool>> expected = {{7, true}, {7, false}};
    EXPECT_EQ(port.keysDrawn, expected);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Click", "ClickUp"}));
}

TEST_F(KeyField, SpaceSpeaksXWithoutPressingAKey) {
    Settings_Vars::bSpeak = false;
    Type("2.5");
    port.Clear();
    // Even with bSpeak false, the space bar speaks X as Display(2.5), with no sound at the press,
    // only ClickUp at the release, and no key drawn.
    Down(Qt::Key_Space, " ");
    EXPECT_EQ(port.spoken, (std::vector<std::string>{Global_Methods::Display(2.5)}));
    EXPECT_TRUE(port.sounds.empty());
    Up(Qt::Key_Space, " ");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"ClickUp"}));
    EXPECT_TRUE(port.keysDrawn.empty());
}

TEST_F(KeyField, SpaceSpeaksEvenWhenOff) {
    // The space bar still speaks with bOFF set.
    Global_Variables::bOFF = true;
    Click(Qt::Key_Space, " ");
    EXPECT_EQ(port.spoken.size(), 1u);
}

TEST_F(KeyField, UnassignedCharacterOnlySounds) {
    Click(Qt::Key_A, "a");
    // 'a' has no entry, so the press sounds Error and the release ClickUp then Error; no key is
    // drawn and X stays 0.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Error", "ClickUp", "Error"}));
    EXPECT_TRUE(port.keysDrawn.empty());
    EXPECT_EQ(C::Stk[1], 0.0);
}

TEST_F(KeyField, TableEntryNamingNoKeyCountsAsUnassigned) {
    // Code 65 names index 39, past the last key 38, so it counts as no entry.
    Settings_Vars::keyAsciiEquiv = {{65, 39}};
    Click(Qt::Key_A, "A");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Error", "ClickUp", "Error"}));
    EXPECT_TRUE(port.keysDrawn.empty());
}

TEST_F(KeyField, EmptyTableRefusesEverythingButSpace) {
    Settings_Vars::keyAsciiEquiv.clear();
    Type("1");
    Click(Qt::Key_Space, " ");
    // With an empty table, '1' gives Error, ClickUp, Error, while the space bar adds only ClickUp
    // and is still spoken once.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Error", "ClickUp", "Error", "ClickUp"}));
    EXPECT_EQ(port.spoken.size(), 1u);
}

TEST_F(KeyField, KeysWithoutACharacterAreIgnoredOrRefused) {
    Click(Qt::Key_F5, "");
    Click(Qt::Key_Control, "", Qt::ControlModifier);
    EXPECT_TRUE(port.sounds.empty());
    // F5 and Control alone have no code and make no sound; Left does have a code, 28, so it is
    // refused with sounds.
    Click(Qt::Key_Left, "");  // an arrow types code 28, which no key has
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Error", "ClickUp", "Error"}));
}

TEST_F(KeyField, ReleaseWithoutItsPressDoesNothing) {
    // A release with no press before it is dropped.
    Up(Qt::Key_5, "5");
    EXPECT_TRUE(port.sounds.empty());
    EXPECT_TRUE(port.keysDrawn.empty());
}

TEST_F(KeyField, HeldKeyIsReleasedWhenTheFocusLeaves) {
    Down(Qt::Key_5, "5");
    // Losing the focus draws the held key up; the later release finds nothing held and draws
    // nothing more.
    field->clearFocus();
    const std::vector<std::pair<int64_t, bool>> expected = {{5, true}, {5, false}};
    EXPECT_EQ(port.keysDrawn, expected);
    field->setFocus();
    Up(Qt::Key_5, "5");
    EXPECT_EQ(port.keysDrawn, expected);
}

TEST_F(KeyField, HeldKeyFromTheKeyboardClicksTwice) {
    C::PrgLst[1] = "20";
    Down(Qt::Key_S, "S");  // SST: held
    port.sounds.clear();
    Up(Qt::Key_S, "S");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"ClickUp", "ClickUp"}));
}

TEST_F(KeyField, CharacterCodes) {
    auto code = [](int key, const QString& text) {
        // CharacterCode takes the text's code point, including one above 16 bits such as 0x1F600
        // from a surrogate pair. It gives Delete 127 and Down 31 with no text, and nullopt for
        // Shift.
        return KeyInputField::CharacterCode(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    EXPECT_EQ(code(Qt::Key_Tab, "\t"), 9);
    EXPECT_EQ(code(Qt::Key_Backspace, "\b"), 8);
    EXPECT_EQ(code(Qt::Key_Return, "\r"), 13);
    EXPECT_EQ(code(Qt::Key_Escape, "\x1b"), 27);
    EXPECT_EQ(code(Qt::Key_Delete, ""), 127);
    EXPECT_EQ(code(Qt::Key_Down, ""), 31);
    EXPECT_EQ(code(Qt::Key_unknown, QString::fromUtf8("€")), 0x20AC);
    EXPECT_EQ(code(Qt::Key_unknown, QString::fromUcs4(U"\U0001F600")), 0x1F600);
    EXPECT_EQ(code(Qt::Key_Shift, ""), std::nullopt);
    // Fold maps 0, 3, 7, 10, 11 and 12 to 13 and leaves 8, 9, 13, 14 and 32 unchanged.
    for (int64_t c : {0, 3, 7, 10, 11, 12}) EXPECT_EQ(KeyInputField::Fold(c), 13) << c;
    for (int64_t c : {8, 9, 13, 14, 32}) EXPECT_EQ(KeyInputField::Fold(c), c) << c;
}

}  // namespace
