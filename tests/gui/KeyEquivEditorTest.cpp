// The keyboard-equivalents editor: its labels, where its fields stand, and
// what typing, clicking and Clear Key do to the live table and the key tips.

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "SettingsTestSupport.h"
#include "input/qt/KeyEquivContainer.h"
#include "input/qt/KeyEquivField.h"
#include "input/qt/KeyInputField.h"

namespace {

namespace S = Settings_Vars;

// The editor as the settings window opens it, over the test's face.
class KeyEquivEditorTest : public SettingsTest {
protected:
    // The editor is reset in TearDown before the base fixture's teardown, so it is gone before the
    // face it was built over.
    std::unique_ptr<KeyEquivContainer> editor;

    void SetUp() override {
        SettingsTest::SetUp();
        editor = std::make_unique<KeyEquivContainer>(*face);
        // Event_Open is called as the settings window calls it, so the fields hold the table's
        // labels before any test reads them.
        editor->Event_Open();
    }
    void TearDown() override {
        editor.reset();
        SettingsTest::TearDown();
    }

    // Field(i) is the editor's field over key i, and Text(i) is what that field shows.
    KeyEquivField* Field(int64_t i) { return editor->efT(i); }
    QString Text(int64_t i) { return Field(i)->text(); }

    // A key event with this text, as the keyboard delivers it.
    static void Press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // A press and a release are both sent, the pair a real keystroke makes, so a field that
        // acts on either one sees it.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // Type sends key code 0 with the text alone, so the editor has only the character to work
    // from.
    void Type(int64_t i, const QString& text) { Press(Field(i), 0, text); }
};

TEST_F(KeyEquivEditorTest, LabelTableHasItsHundredAndSixEntries) {
    int count = 0;
    // Counts the codes from -5 to 399 that have a label, which is 106. This pins both the labelled
    // span and that negative codes and codes past it have no label.
    for (int64_t code = -5; code < 400; ++code) count += KeyEquivContainer::Label(code).has_value();
    EXPECT_EQ(count, 106);
    // Codes 1, 3, 11 and 13 all show the Return arrow, 8 shows a left arrow, and 9, 10, 12, 27, 32
    // and 127 show names; printable codes show themselves.
    const std::pair<int64_t, const char*> labels[] = {
        {1, "⮐"}, {3, "⮐"}, {8, "←"}, {9, "TAB"}, {10, "LF"}, {11, "⮐"}, {12, "FF"}, {13, "⮐"},
        {27, "ESC"}, {32, "SPACE"}, {34, "\""}, {65, "A"}, {92, "\\"}, {126, "~"}, {127, "DEL"},
    };
    for (const auto& [code, label] : labels) EXPECT_EQ(KeyEquivContainer::Label(code), QString::fromUtf8(label)) << code;
    // Codes that fall between labelled ones (0, 4, 7, 14, 26, 28, 31) have no label, and neither
    // do codes above 127 such as 233 (é).
    for (int64_t code : {0, 4, 7, 14, 26, 28, 31, 128, 233}) EXPECT_FALSE(KeyEquivContainer::Label(code)) << code;
}

TEST_F(KeyEquivEditorTest, FieldsStandOverTheirKeysAtAQuarterOfTheFace) {
    // Every field is 46 by 20. For example, key 11 sits at (12,37) and key 0 at (365,210).
    const std::pair<int64_t, QRect> places[] = {
        {11, QRect(12, 37, 46, 20)}, {0, QRect(365, 210, 46, 20)}, {30, QRect(306, 210, 46, 20)},
        {10, QRect(541, 37, 46, 20)}, {31, QRect(541, 210, 46, 20)},
    };
    for (const auto& [i, rect] : places) EXPECT_EQ(Field(i)->geometry(), rect) << i;
    // Before any click no key is selected: keyIdx is -1 and the frame keySelect is hidden.
    EXPECT_EQ(editor->keyIdx(), -1);
    EXPECT_TRUE(editor->keySelect->isHidden());
}

TEST_F(KeyEquivEditorTest, DefaultTableShowsItsLabels) {
    // In the default table keys 0 to 9 show their digits, while case tells keys apart: key 25
    // shows R and key 36 shows r.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(Text(i), QString::number(i));
    const std::pair<int64_t, const char*> shown[] = {{10, "/"}, {28, "TAB"}, {29, "←"}, {30, "⮐"},
                                                     {25, "R"}, {36, "r"}, {38, "z"}};
    for (const auto& [i, label] : shown) EXPECT_EQ(Text(i), QString::fromUtf8(label)) << i;
}

TEST_F(KeyEquivEditorTest, TypingACharacterMovesItToTheKeyAndRewritesTheTable) {
    // Typing "a" into key 5 maps code 97 to key 5 and drops 53, key 5's old '5'. The table stays
    // at 39 entries, because one entry replaces another.
    Type(5, "a");
    EXPECT_EQ(Text(5), "a");
    EXPECT_EQ(S::keyAsciiEquiv.at(97), 5);
    EXPECT_FALSE(S::keyAsciiEquiv.count(53)) << "the key's old character is dropped";
    EXPECT_EQ(face->Key(5)->toolTip(), "a");
    EXPECT_EQ(face->Key(28)->toolTip(), "TAB") << "every tip follows the editor's labels";
    // KeyFor reads the same table, so the main window picks up the change without a reload.
    EXPECT_EQ(KeyInputField::KeyFor(97), 5) << "the main window follows at its next key";
    EXPECT_EQ(KeyInputField::KeyFor(53), std::nullopt);

    // Typing "r" into key 5 takes code 114 from key 36, which held it, and drops 97. Key 36 is
    // left empty and the table falls from 39 to 38 entries.
    Type(5, "r");
    EXPECT_EQ(Text(5), "r");
    EXPECT_EQ(Text(36), "");
    EXPECT_EQ(face->Key(36)->toolTip(), "");
    EXPECT_EQ(S::keyAsciiEquiv.at(114), 5);
    EXPECT_FALSE(S::keyAsciiEquiv.count(97));
    EXPECT_EQ(S::keyAsciiEquiv.size(), 38u) << "key 36 has none now";
}

TEST_F(KeyEquivEditorTest, ControlCodesFoldIntoReturn) {
    // Code 2 is stored as 13 (Return), so Return moves from key 30 to key 5. Code 8 is kept as
    // itself and shows the left arrow.
    Type(5, QString(QChar(2)));
    EXPECT_EQ(Text(5), "⮐");
    EXPECT_EQ(S::keyAsciiEquiv.at(13), 5);
    EXPECT_EQ(Text(30), "") << "Return left ENTER";
    Type(6, QString(QChar(8)));
    EXPECT_EQ(Text(6), "←");
    EXPECT_EQ(S::keyAsciiEquiv.at(8), 6);
}

TEST_F(KeyEquivEditorTest, CharactersWithoutALabelAreRefusedAndChangeNothing) {
    // A copy of the table, compared after the refused keys to show that nothing was written.
    const auto table = S::keyAsciiEquiv;
    // é (233) has no label, Left and Down type codes 28 and 31, which have none, and code 29 lies
    // in the unlabelled gap between 27 and 32.
    const std::pair<int, QString> refused[] = {
        {Qt::Key_Eacute, QString::fromUtf8("é")}, {Qt::Key_Left, QString()}, {Qt::Key_Down, QString()},
        {0, QString(QChar(29))},
    };
    for (const auto& [key, text] : refused) {
        // AnsweringMessages collects each message box shown during the call; every refused key
        // must show exactly one "Key not allowed " message.
        const QStringList seen = AnsweringMessages([&] { Press(Field(5), key, text); });
        EXPECT_EQ(seen, QStringList{"Key not allowed "}) << key;
    }
    EXPECT_EQ(S::keyAsciiEquiv, table);
    EXPECT_EQ(Text(5), "5");
    EXPECT_EQ(face->Key(5)->toolTip(), "");
}

TEST_F(KeyEquivEditorTest, TheSpaceBarIsRefusedWithItsTwoLines) {
    const auto table = S::keyAsciiEquiv;
    // The space bar is refused through an alert of its own rather than the message box, and bError
    // stays false.
    Press(Field(5), Qt::Key_Space, " ");
    EXPECT_EQ(rec->alerts,
              std::vector<std::string>{"The Space Key is not allowed.\nIt is used for spoken feedback, if it is enabled."});
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(S::keyAsciiEquiv, table);
    EXPECT_EQ(Text(5), "5");
}

TEST_F(KeyEquivEditorTest, KeysThatTypeNothingDoNothing) {
    const auto table = S::keyAsciiEquiv;
    const QStringList seen = AnsweringMessages([&] {
        // Shift alone and F5 carry no text and so no code. They produce no message, no alert and
        // no table write.
        Press(Field(5), Qt::Key_Shift, QString(), Qt::ShiftModifier);
        Press(Field(5), Qt::Key_F5, QString());
    });
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(rec->alerts.empty());
    EXPECT_EQ(S::keyAsciiEquiv, table);
    EXPECT_EQ(face->Key(5)->toolTip(), "") << "no write-back";
}

TEST_F(KeyEquivEditorTest, LoadingPassesOverWhatItCannotShowUntilTheFirstAssignment) {
    // Code 200 has no label, key 45 is past the last key index, and codes 97 and 98 both name key
    // 7.
    S::keyAsciiEquiv = {{200, 3}, {120, 45}, {97, 7}, {98, 7}, {53, 5}};
    // BuildCurrentEquiv fills the fields without changing the table. Code 200 leaves key 3 empty,
    // and of the two codes on key 7 the later in map order, 98, is shown.
    editor->BuildCurrentEquiv();
    EXPECT_EQ(Text(3), "");
    EXPECT_EQ(Text(7), "b") << "the last in the table's order";
    EXPECT_EQ(S::keyAsciiEquiv.size(), 5u) << "loading changes nothing";
    // The first assignment rewrites the table from what the fields show. Codes 200 and 120 and the
    // hidden 97 are dropped, leaving 98 on key 7 and the new 53 on key 5.
    Type(5, "5");
    EXPECT_EQ(S::keyAsciiEquiv, (std::map<int64_t, int64_t>{{98, 7}, {53, 5}}));
}

TEST_F(KeyEquivEditorTest, AClickSelectsTheFieldInsideARedFrame) {
    // The frame and the focus are only checked on a shown window.
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QTest::mouseClick(Field(0), Qt::LeftButton);
    EXPECT_EQ(editor->keyIdx(), 0);
    // The frame is the field's rectangle grown by 2 on each side: (365,210,46,20) becomes
    // (363,208,50,24).
    EXPECT_EQ(editor->keySelect->geometry(), QRect(363, 208, 50, 24));
    EXPECT_TRUE(editor->keySelect->isVisible());
    EXPECT_TRUE(Field(0)->hasFocus());
    EXPECT_TRUE(Field(0)->allSelected());
    const QImage shown = editor->grab().toImage();
    // Pixel (364,209) lies in the 2-pixel band between the frame and the field. Pixel (366,228)
    // lies inside the field, whose background is (255,255,169).
    EXPECT_EQ(QColor(shown.pixel(364, 209)), QColor(255, 0, 0)) << "the frame shows around the field";
    EXPECT_EQ(QColor(shown.pixel(366, 228)), QColor(255, 255, 169)) << "but never over it";
    EXPECT_EQ(S::keyAsciiEquiv.at(48), 0) << "a click changes nothing";
}

// Whether the field is drawn with its text marked as selected.
bool ShowsSelection(KeyEquivField* field) {
    // Any pixel in the active Highlight colour counts as text drawn selected.
    const QColor mark = field->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage shown = field->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (QColor(shown.pixel(x, y)) == mark) return true;
    return false;
}

TEST_F(KeyEquivEditorTest, AFieldThatGetsTheFocusShowsItTakesTheNextCharacter) {
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Three ways to reach a field without a click: Tab from Clear Key reaches key 0, Shift+Tab
    // reaches key 30, and setFocus reaches key 5.
    const std::tuple<const char*, int64_t, std::function<void()>> ways[] = {
        {"Tab", 0, [&] { QTest::keyClick(editor->ClrClear, Qt::Key_Tab); }},
        {"Shift+Tab", 30, [&] { QTest::keyClick(editor->ClrClear, Qt::Key_Tab, Qt::ShiftModifier); }},
        {"from code", 5, [&] { Field(5)->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& [name, index, reach] : ways) {
        // The focus goes back to Clear Key each round, so Tab and Shift+Tab always start from the
        // same widget.
        editor->ClrClear->setFocus(Qt::OtherFocusReason);
        reach();
        ASSERT_EQ(QApplication::focusWidget(), Field(index)) << name;
        EXPECT_TRUE(ShowsSelection(Field(index))) << name;
        EXPECT_EQ(editor->keyIdx(), -1) << name << ": only a click moves the frame";
        EXPECT_TRUE(editor->keySelect->isHidden()) << name;

        // Each round moves 'x' to the focused field, taking it from the field that held it, so
        // KeyFor('x') follows every move.
        Press(QApplication::focusWidget(), Qt::Key_X, "x");
        EXPECT_EQ(Text(index), "x") << name;
        EXPECT_EQ(KeyInputField::KeyFor('x'), index) << name;
    }
    // Key 19 held 'x' in the default table and lost it at the first round.
    EXPECT_EQ(Text(19), "") << "x left 1/x";
}

TEST_F(KeyEquivEditorTest, AnEmptyFieldThatGetsTheFocusStillShowsIt) {
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(Field(0), Qt::LeftButton);
    // Clicking key 0 and then Clear Key empties it.
    editor->ClrClear->click();
    ASSERT_EQ(Text(0), "");
    editor->ClrClear->setFocus(Qt::OtherFocusReason);
    // Unfocused, the empty field shows no highlight; once it has the focus it must still show one.
    EXPECT_FALSE(ShowsSelection(Field(0)));
    QTest::keyClick(editor->ClrClear, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Field(0));
    EXPECT_TRUE(ShowsSelection(Field(0)));
}

TEST_F(KeyEquivEditorTest, ClearKeyEmptiesTheLastClickedKey) {
    // With no key clicked yet, Clear Key leaves all 39 entries in place.
    editor->ClrClear->click();  // nothing clicked yet
    EXPECT_EQ(S::keyAsciiEquiv.size(), 39u);
    EXPECT_FALSE(editor->ClrClear->isDefault() || editor->ClrClear->autoDefault());

    QTest::mouseClick(Field(30), Qt::LeftButton);
    // Key 30 already held 13, so the table keeps 39 entries. Clear Key then drops 13, leaving 38.
    Type(30, QString(QChar(13)));  // the tips now name every key's character
    editor->ClrClear->click();
    EXPECT_EQ(Text(30), "");
    EXPECT_FALSE(S::keyAsciiEquiv.count(13));
    EXPECT_EQ(S::keyAsciiEquiv.size(), 38u);
    EXPECT_EQ(face->Key(30)->toolTip(), "");
    EXPECT_EQ(face->Key(29)->toolTip(), "←");
    EXPECT_EQ(editor->keyIdx(), 30);
    EXPECT_FALSE(editor->keySelect->isHidden()) << "the frame stays";
    // Clearing the same key again removes nothing and the table stays at 38.
    editor->ClrClear->click();  // the key is empty already
    EXPECT_EQ(S::keyAsciiEquiv.size(), 38u);
}

TEST_F(KeyEquivEditorTest, TheReturnArrowIsDrawnNotLeftToAMissingGlyph) {
    // A fresh field with no text gives the background colour that the empty state is checked
    // against.
    const QImage blank = [&] {
        KeyEquivField empty(0, nullptr);
        return empty.grab().toImage();
    }();
    const QImage arrow = Field(30)->grab().toImage();
    int ink = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x) ink += qGray(arrow.pixel(x, y)) < 60;
    EXPECT_GT(ink, 15) << "an arrow is drawn";
    EXPECT_EQ(QColor(blank.pixel(1, 1)), QColor(255, 255, 169));
}

}  // namespace
