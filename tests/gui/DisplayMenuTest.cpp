/*
 * Tests the display's menu of Copy, Paste and Clear. Build makes the menu, and ChoiceOf maps an
 * action back to its choice. Act carries out a choice on the calculator's stack, entry and tape,
 * and ReadNumber turns clipboard text into a number, or into nothing, under a locale. Open shows
 * the menu and waits for the user, and a press of any mouse button on the face's display calls the
 * display-menu hook. The fixture's port records tape rows, sounds and updates, and the default
 * locale is restored after each test because some tests change it for the whole process.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "FaceTestSupport.h"
#include "input/qt/DisplayMenu.h"
#include "tests/core/KeyPress.h"
#include "tests/core/TestSupport.h"

namespace {

namespace C = Calculator;
using DisplayMenu::Act;
using DisplayMenu::Choice;

class DisplayMenuTest : public EngineTest {
protected:
    QLocale saved;
    void SetUp() override {
        EngineTest::SetUp();
        saved = QLocale();
    }
    void TearDown() override {
        QLocale::setDefault(saved);
        EngineTest::TearDown();
    }
    static QClipboard* Clip() { return QGuiApplication::clipboard(); }
    static void Press(const std::string& keys) { KeyPress::press(keys); }
};

TEST_F(DisplayMenuTest, MenuItems) {
    QWidget parent;
    QMenu* menu = DisplayMenu::Build(&parent);
    QStringList texts;
    // A separator has no text, so it is written as "-" to compare the whole menu in one list.
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Copy", "Paste", "-", "Clear"}));
    // A desktop theme may give the items accelerators; the choice stays.
    for (QAction* a : menu->actions()) a->setText(QLatin1Char('&') + a->text());
    const QList<QAction*> items = menu->actions();
    EXPECT_EQ(DisplayMenu::ChoiceOf(items[0]), Choice::Copy);
    EXPECT_EQ(DisplayMenu::ChoiceOf(items[1]), Choice::Paste);
    EXPECT_EQ(DisplayMenu::ChoiceOf(items[2]), Choice::None);
    EXPECT_EQ(DisplayMenu::ChoiceOf(items[3]), Choice::Clear);
    // A null action maps to None, the same as the separator.
    EXPECT_EQ(DisplayMenu::ChoiceOf(nullptr), Choice::None);
}

TEST_F(DisplayMenuTest, CopyThenPasteUnderACommaLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 1234.5678 is still being keyed in when Copy runs.
    Press("1234.5678");
    Act(Choice::Copy);
    // Copy writes the point form even under the German locale, and it ends the entry.
    EXPECT_EQ(Clip()->text(), "1234.5678");
    EXPECT_FALSE(C::bEdit);
    // With the entry ended, Paste pushes the copied value, so X and Y both hold it.
    Act(Choice::Paste);
    EXPECT_EQ(C::Stk[1], 1234.5678);
    EXPECT_EQ(C::Stk[2], 1234.5678);

    // The locale's comma decimal is read, and point grouping with a comma decimal gives 1234567.5.
    Clip()->setText("-0,25");
    Act(Choice::Paste);
    EXPECT_EQ(C::Stk[1], -0.25);
    Clip()->setText("1.234.567,5");
    Act(Choice::Paste);
    EXPECT_EQ(C::Stk[1], 1234567.5);
}

TEST_F(DisplayMenuTest, CopyKeepsFullPrecision) {
    C::Stk[1] = 1.0 / 3;
    Act(Choice::Copy);
    // Copy writes sixteen threes, enough for ReadNumber to give back the very same double.
    EXPECT_EQ(Clip()->text(), "0.3333333333333333");
    EXPECT_EQ(DisplayMenu::ReadNumber(Clip()->text(), QLocale()), 1.0 / 3);
}

TEST_F(DisplayMenuTest, CopyWhileKeyingInEndsTheEntry) {
    // 12.5 is still being keyed in when Copy runs. Afterwards the 3 starts a new number and lifts
    // 12.5 into Y.
    Press("12.5");
    ASSERT_TRUE(C::bEdit);
    Act(Choice::Copy);
    EXPECT_EQ(Clip()->text(), "12.5");
    Press("3");
    EXPECT_EQ(C::Stk[1], 3.0);
    EXPECT_EQ(C::Stk[2], 12.5);
}

TEST_F(DisplayMenuTest, PasteOfTextThatIsNoNumberChangesNothing) {
    Global_Variables::bPrint = true;
    // Words, empty text, a number followed by words, infinity and an overflowing exponent are all
    // refused.
    for (const char* text : {"abc", "", "12 apples", "inf", "1e999"}) {
        // Each round starts with 42 being keyed in and the port's records emptied.
        Press("CLx 42");
        port.Clear();
        Clip()->setText(text);
        Act(Choice::Paste);
        EXPECT_EQ(C::Stk[1], 42.0) << text;
        EXPECT_TRUE(C::bEdit) << text;  // the entry goes on
        EXPECT_TRUE(port.rows.empty()) << text;
        // Each refusal makes exactly one sound, named Error, and prints nothing even with printing
        // on.
        ASSERT_EQ(port.sounds.size(), 1u) << text;
        EXPECT_EQ(port.sounds[0].first, "Error") << text;
    }
}

// The stack as ENTER, a finished operation, an entry in progress and a
// pending algebraic operation leave it, with 5 in Y and 6 in X.
struct LiftCase {
    const char* name;
    // Values put into bLift, bPending and bEdit before the paste.
    bool lift, pending, editing;
    // The X and Y expected after pasting 9 over Y 5, X 6.
    double x, y;
};

// After ENTER, lift is off, so 9 replaces 6 and Y keeps 5. After an operation, or while keying in,
// 6 moves to Y. A pending algebraic operation makes 9 replace X even with lift on, so Y keeps 5.
const LiftCase kLift[] = {
    {"AfterEnterReplacesX", false, false, false, 9, 5},
    {"AfterAnOperationLifts", true, false, false, 9, 6},
    {"WhileKeyingInLifts", true, false, true, 9, 6},
    {"AlgebraicOperationPendingReplacesX", true, true, true, 9, 5},
};

class PasteLift : public DisplayMenuTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(PasteLift, FollowsTheLiftRule) {
    C::Stk[2] = 5;
    C::Stk[1] = 6;
    C::bLift = GetParam().lift;
    C::bPending = GetParam().pending;
    C::bEdit = GetParam().editing;
    Clip()->setText("9");
    Act(Choice::Paste);
    EXPECT_EQ(C::Stk[1], GetParam().x);
    EXPECT_EQ(C::Stk[2], GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteLift, ::testing::ValuesIn(kLift),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayMenuTest, PastePrintsItsRowWhenPrinting) {
    Global_Variables::bPrint = true;
    Clip()->setText("2.5");
    port.Clear();
    Act(Choice::Paste);
    ASSERT_FALSE(port.rows.empty());
    // The printed row pairs the name Paste with 2.5 as the display formats it, and the tape gets
    // at least one update.
    EXPECT_EQ(port.rows[0], (TapeRow{"Paste", Global_Methods::Display(2.5)}));
    EXPECT_GE(port.updates, 1);
}

TEST_F(DisplayMenuTest, ClearEndsLikeEveryChoice) {
    // Delete-digit mode is on, and STO is waiting with LastFn "44", when Clear runs.
    Settings_Vars::bDelDigit = true;
    Press("12 STO");
    ASSERT_EQ(C::LastFn, "44");
    // Clear zeroes X, drops the waiting function, turns lift on and undo off, so the next digit
    // lifts the 0 into Y.
    Act(Choice::Clear);
    EXPECT_EQ(C::Stk[1], 0.0);
    EXPECT_EQ(C::LastFn, "");
    EXPECT_TRUE(C::bLift);
    EXPECT_FALSE(C::bUndo);
    Press("4");
    EXPECT_EQ(C::Stk[2], 0.0);
    EXPECT_EQ(C::Stk[1], 4.0);
}

TEST_F(DisplayMenuTest, DismissingChangesNothing) {
    Press("STO");
    port.Clear();
    // None leaves the waiting STO in place and gives the tape no update.
    Act(Choice::None);
    EXPECT_EQ(C::LastFn, "44");
    EXPECT_EQ(port.updates, 0);
}

struct ReadCase {
    const char* name;
    const char* text;
    QLocale::Language language;
    // nullopt where the text must be refused.
    std::optional<double> expected;
};

// The plain point form is read in German too. Grouping follows the locale: comma then point in
// English, point then comma in German. Blanks around the text are ignored and an exponent is read,
// while infinity, overflow, empty text and trailing letters give nothing.
const ReadCase kRead[] = {
    {"PlainFormInACommaLocale", "1234.5", QLocale::German, 1234.5},
    {"CommaDecimal", "1234,5", QLocale::German, 1234.5},
    {"GroupedCommaDecimal", "1.234,5", QLocale::German, 1234.5},
    {"GroupedPointDecimal", "1,234.5", QLocale::English, 1234.5},
    {"BlanksAndExponent", " -2.5e3\n", QLocale::German, -2500.0},
    {"Infinity", "inf", QLocale::German, std::nullopt},
    {"TooLarge", "1e999", QLocale::English, std::nullopt},
    {"Empty", "", QLocale::English, std::nullopt},
    {"Words", "abc", QLocale::English, std::nullopt},
    {"TrailingWords", "12abc", QLocale::English, std::nullopt},
};

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, Reads) {
    const auto& c = GetParam();
    EXPECT_EQ(DisplayMenu::ReadNumber(c.text, QLocale(c.language)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber, ::testing::ValuesIn(kRead),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayMenuTest, OpenWaitsForTheChoice) {
    QLabel display("display");
    display.show();
    // A user opens the menu on the window they work in: the menu closes as
    // the application loses its active window, so the display is active
    // before the menu opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&display));
    Press("7.25");
    // The timer fires while Open runs the menu. Down then Return picks Copy, as the clipboard
    // check below bears out.
    QTimer::singleShot(50, &display, [] {  // ends with the test
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    // Open returns only after the choice has been carried out, so Copy's effects can be checked at
    // once.
    DisplayMenu::Open(&display);
    EXPECT_EQ(Clip()->text(), "7.25");
    EXPECT_FALSE(C::bEdit);
}

class DisplayPress : public FaceTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(DisplayPress, OpensTheMenuWhicheverButton) {
    LayOut(0.3);
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    int opened = 0;
    // The hook is replaced by a counter, and its two position arguments are ignored.
    face->SetDisplayMenu([&opened](int, int) { ++opened; });
    // A press and release at one point open the menu once for each of the three buttons.
    QTest::mousePress(face->Display, GetParam(), {}, QPoint(10, 10));
    QTest::mouseRelease(face->Display, GetParam(), {}, QPoint(10, 10));
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DisplayPress, ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const auto& info) {
                             // Each case is named for its button.
                             return std::string(info.param == Qt::LeftButton    ? "Left"
                                                : info.param == Qt::RightButton ? "Right"
                                                                                : "Middle");
                         });

}  // namespace
