// The settings window: where its controls stand, what each pop-up stores and
// redraws, what opening it and Defaults do, and how it closes.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "SettingsTestSupport.h"
#include "app/AppPort.h"
#include "app/MainWindow.h"
#include "app/WindowLayout.h"
#include "input/core/Dispatcher.h"
#include "input/qt/KeyEquivContainer.h"
#include "input/qt/KeyEquivField.h"

namespace {

namespace S = Settings_Vars;
namespace G = Global_Variables;
using P = SettingsWindow::PopUp;

// Every setting the window can touch, to see that something did not change.
struct Store {
    bool clk, eff, fast, hil, quit, ins, speak, del, trace, print, tape, mem;
    std::string dec, th, date, fix;
    int64_t clkVol, effVol, brth, decs, digits;
    std::map<int64_t, int64_t> keys;
    Rgb colour;
    // The defaulted comparison checks every field, so one EXPECT_EQ tells whether opening changed
    // any setting.
    bool operator==(const Store&) const = default;
    // The values must be listed in field order; a slip here would compare the wrong globals.
    static Store Now() {
        return {S::bClickSnd, S::bEffSnd,  S::bFast,     S::bHilight, S::bOnKeyQuit, S::bPrgIns, S::bSpeak,
                S::bDelDigit, S::bTrace,   G::bPrint,    G::bWinTape, G::bWinMem,    S::decSep,  S::thSep,
                S::fDate,     S::fixMode,  S::iClickVol, S::iEffVol,  S::iDspBrth,   S::nDecs,   S::nDigits,
                S::keyAsciiEquiv, G::colorDsp};
    }
};

// The widget's top-left in its top-level window's coordinates, so positions inside nested group
// boxes compare directly with the design rectangles.
QPoint InWindow(const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); }

TEST_F(SettingsTest, ControlsStandWhereTheDesignPutsThemInWindowCoordinates) {
    SettingsWindow* w = Open();
    EXPECT_EQ(w->windowTitle(), "Calculator Settings");
    EXPECT_EQ(w->size(), QSize(640, 690));
    EXPECT_EQ(w->minimumSize(), QSize(640, 690));
    EXPECT_EQ(w->maximumSize(), QSize(640, 690));
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    // Checks each pop-up against the window's own design table: its name, its rectangle, its
    // label's rectangle and text, and a shared parent with its label.
    for (const auto& d : SettingsDesign::PopUps()) {
        QComboBox* pp = w->popUp(d.id);
        EXPECT_EQ(pp->objectName(), d.name);
        EXPECT_EQ(QRect(InWindow(pp), pp->size()), d.rect) << d.name;
        EXPECT_EQ(QRect(InWindow(w->label(d.id)), w->label(d.id)->size()), d.labelRect) << d.labelName;
        EXPECT_EQ(w->label(d.id)->text(), d.labelText);
        EXPECT_EQ(pp->parentWidget(), w->label(d.id)->parentWidget()) << d.name;
        EXPECT_TRUE(pp->isEnabled());
    }
    // The loop above can only see that the window places what its own table
    // says; these rows are written out from the design, so that a slip in
    // that table shows too. One from each group, the narrower label, and the
    // two labels not named after their pop-ups. (The first selection is not
    // seen once the window is open.)
    using G = SettingsDesign::Group;
    const SettingsDesign::PopUpDesign kDesigned[] = {
        {P::NumFormat, "ppNumFormat", QRect(190, 30, 80, 20), "lblNumFormat", "Number Format", QRect(30, 30, 150, 20),
         G::Numbers, {"FIX", "SCI", "ENG", "ALL"}, 0, "Select the display number format"},
        {P::Dates, "ppDates", QRect(190, 130, 80, 20), "lblDates", "Dates Format", QRect(30, 130, 110, 20), G::Numbers,
         {"M.DY", "D.MY", "Y.MD"}, 0, "Select the date format"},
        {P::Spoken, "ppSpoken", QRect(500, 130, 80, 20), "lblSpoken", "Spoken Feedback", QRect(340, 130, 150, 20),
         G::Sounds, {"ON", "OFF"}, 0, "Enable key function spoken feedback"},
        {P::DspBrght, "ppDspBrght", QRect(190, 190, 80, 20), "lblDspBrght", "Display Brightness",
         QRect(30, 190, 150, 20), G::Interface, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 8,
         "Set the display brightness"},
        {P::ExecPrgm, "ppExecPrgm", QRect(160, 275, 110, 20), "lblPrgmExec", "Program Execution",
         QRect(30, 275, 130, 20), G::Behavior, {"Normal", "Fast"}, 0, "Select Program execution speed."},
        {P::OnKey, "ppOnKey", QRect(440, 275, 140, 20), "lblOPT", "ON Key Function ", QRect(310, 275, 130, 20),
         G::Behavior, {"Calculator OFF", "Quit Application"}, 0, "Select ON key behavior"},
    };
    // Maps each design group to the group box the window built for it, so every pop-up can be
    // checked for sitting inside its own box.
    const std::map<G, QGroupBox*> boxes{
        {G::Numbers, w->gNumbers}, {G::Sounds, w->gSounds}, {G::Interface, w->gInterface}, {G::Behavior, w->gBehavior}};
    for (const auto& d : kDesigned) {
        SCOPED_TRACE(d.name);
        QComboBox* pp = w->popUp(d.id);
        QLabel* label = w->label(d.id);
        EXPECT_EQ(pp->objectName().toStdString(), d.name);
        EXPECT_EQ(QRect(InWindow(pp), pp->size()), d.rect);
        EXPECT_EQ(label->objectName().toStdString(), d.labelName);
        EXPECT_EQ(label->text().toStdString(), d.labelText);
        EXPECT_EQ(QRect(InWindow(label), label->size()), d.labelRect);
        EXPECT_EQ(pp->parentWidget(), boxes.at(d.group));
        QStringList options;
        // The options are joined with '|' so that a mismatch prints as one readable line.
        for (int i = 0; i < pp->count(); ++i) options << pp->itemText(i);
        EXPECT_EQ(options.join('|').toStdString(), d.options.join('|').toStdString());
        EXPECT_EQ(pp->toolTip().toStdString(), d.tip);
    }
    EXPECT_EQ(QRect(InWindow(w->kbdEquiv), w->kbdEquiv->size()), QRect(20, 340, 600, 280));
    EXPECT_EQ(w->kbdEquiv->parentWidget(), w->gKeyboard);
    EXPECT_EQ(w->gKeyboard->geometry(), QRect(10, 310, 620, 330));
    EXPECT_EQ(w->kbdEquiv->palette().color(QPalette::Window), QColor(70, 70, 70));
    EXPECT_EQ(w->buOk->geometry(), QRect(470, 650, 80, 20));
    EXPECT_EQ(w->buDefault->geometry(), QRect(90, 650, 80, 20));
    // Ok is the default button, which is why Return closes the window in the closing test below.
    EXPECT_TRUE(w->buOk->isDefault());
    EXPECT_FALSE(w->buDefault->isDefault());
    EXPECT_EQ(w->label(P::Clx)->text(), "CLX Key Function ");
    EXPECT_EQ(w->label(P::HighLight)->text(), "Highlight 'f' and 'g'");
    EXPECT_EQ(w->label(P::ClkSound)->toolTip(), "Key click feedback sound ON or OFF");
    EXPECT_EQ(w->popUp(P::HighLight)->toolTip(), "Enable \"f\" and \"g\" functions highlight");
}

// The next control Tab moves to from `w`.
QWidget* NextTabStop(QWidget* w) {
    // Stops at the next enabled widget that accepts Tab. If none exists, it stops back at w, so
    // the loop always ends.
    QWidget* next = w->nextInFocusChain();
    // TabFocus is a bit inside the policy value, so the mask must equal it in full; StrongFocus
    // and WheelFocus also pass.
    while (next != w && !((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled()))
        next = next->nextInFocusChain();
    return next;
}

TEST_F(SettingsTest, TabOrderFollowsTheDesignNotThePlaces) {
    SettingsWindow* w = Open();
    // Tab moves through the number and sound pop-ups, then the behaviour pop-ups, Ok and Defaults,
    // and then into the key table starting at field 30 and going on to field 0.
    const std::vector<QWidget*> expected{w->popUp(P::NumFormat), w->popUp(P::Ndecs), w->popUp(P::DecSep),
                                         w->popUp(P::Ndigits),   w->popUp(P::Dates), w->popUp(P::ClkSound),
                                         w->popUp(P::ClkVol),    w->popUp(P::EffSound), w->popUp(P::EffVol),
                                         w->popUp(P::Spoken),    w->popUp(P::Clx),   w->popUp(P::InsPrgm),
                                         w->popUp(P::ExecPrgm),  w->popUp(P::OnKey), w->buOk,
                                         w->buDefault,           w->kbdEquiv->efT(30), w->kbdEquiv->efT(0)};
    for (size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(NextTabStop(expected[i - 1]), expected[i]) << i;
    // After the key table's last control, Tab goes to brightness and then highlight, so the
    // interface group comes last even though it sits higher.
    EXPECT_EQ(NextTabStop(w->kbdEquiv->ClrClear), w->popUp(P::DspBrght));
    EXPECT_EQ(NextTabStop(w->popUp(P::DspBrght)), w->popUp(P::HighLight));
}

TEST_F(SettingsTest, AskingAgainGivesTheOpenWindow) {
    SettingsWindow* first = SettingsWindow::Show(*face);
    rec->Clear();
    // Show and Ask both return the open window. No sound plays, because it is not filled a second
    // time.
    EXPECT_EQ(SettingsWindow::Show(*face), first);
    EXPECT_EQ(SettingsWindow::Ask(*face), first);
    EXPECT_TRUE(rec->sounds.empty()) << "not filled again";
}

// Opening with the defaults must leave every setting unchanged and play one sound at effect volume
// 50, which is row 5 because volume rows go in tens. Row 1 of the Spoken pop-up is OFF.
TEST_F(SettingsTest, OpeningWithTheDefaultsPlaysOneSoundAndChangesNothing) {
    face->UpdateDisplay();  // the colour, as at start-up
    const Store before = Store::Now();
    SettingsWindow* w = Open();
    EXPECT_EQ(Store::Now(), before);
    EXPECT_EQ(rec->sounds, (std::vector<std::pair<std::string, int64_t>>{{"StaplerDown", 50}}));
    EXPECT_TRUE(rec->spoken.empty());
    EXPECT_EQ(w->popUp(P::EffVol)->currentIndex(), 5);
    EXPECT_EQ(w->popUp(P::Spoken)->currentIndex(), 1);
    EXPECT_EQ(w->popUp(P::Clx)->currentIndex(), 1);
    EXPECT_EQ(w->popUp(P::InsPrgm)->currentIndex(), 1);
}

TEST_F(SettingsTest, OpeningSpeaksTheRowsThatChangeInTheirOrder) {
    S::bSpeak = true;
    S::nDecs = 4;
    Open();
    // With speech on and decimals set to 4, opening speaks for decimals and for program insert, in
    // that order, and for nothing else.
    EXPECT_EQ(rec->spoken, (std::vector<std::string>{"Number of decimals set to 4", "Program Insert line mode"}));
}

TEST_F(SettingsTest, OpeningShowsTheStoreAndMendsOnlyWhatHasNoRow) {
    struct Case {
        const char* name;
        std::function<void()> set;
        P popUp;
        int row;
        std::function<bool()> stored;
    };
    // Each case sets a stored value, then reads the row shown and the value left in the store. A
    // volume of 95 shows as row 9 and is stored as 90; digits 20 show as row 6 and are stored as
    // 16. A brightness of 0 selects no row (-1) and keeps its value and colour.
    const Case cases[] = {
        {"volume 95 in tens", [] { S::iClickVol = 95; }, P::ClkVol, 9, [] { return S::iClickVol == 90; }},
        {"volume 100 kept", [] { S::iClickVol = 100; }, P::ClkVol, 10, [] { return S::iClickVol == 100; }},
        {"unknown format", [] { S::fixMode = "XYZ"; }, P::NumFormat, 0, [] { return S::fixMode == "FIX"; }},
        // Its row is not the first, so its handler stores the row's own text.
        {"lower-case sci", [] { S::fixMode = "sci"; }, P::NumFormat, 1, [] { return S::fixMode == "SCI"; }},
        {"unknown date", [] { S::fDate = "x"; }, P::Dates, 0, [] { return S::fDate == "M.DY"; }},
        {"decimals 12", [] { S::nDecs = 12; }, P::Ndecs, 9, [] { return S::nDecs == 9; }},
        {"decimals -3", [] { S::nDecs = -3; }, P::Ndecs, 0, [] { return S::nDecs == 0; }},
        {"digits 20", [] { S::nDigits = 20; }, P::Ndigits, 6, [] { return S::nDigits == 16; }},
        {"brightness 0", [] { S::iDspBrth = 0; }, P::DspBrght, -1,
         [] { return S::iDspBrth == 0 && G::colorDsp == Dispatcher::BrightnessColour(0); }},
        {"comma", [] { S::decSep = ","; S::thSep = "."; }, P::DecSep, 1, [] { return S::thSep == "."; }},
        {"fast", [] { S::bFast = true; }, P::ExecPrgm, 1, [] { return S::bFast; }},
        {"quit", [] { S::bOnKeyQuit = true; }, P::OnKey, 1, [] { return S::bOnKeyQuit; }},
    };
    // Each case restores the defaults, opens a fresh window and then deletes it, so no selection
    // carries over between cases.
    for (const Case& c : cases) {
        S::InitSettings();
        c.set();
        SettingsWindow* w = Open();
        EXPECT_EQ(w->popUp(c.popUp)->currentIndex(), c.row) << c.name;
        EXPECT_TRUE(c.stored()) << c.name;
        delete w;
    }
}

TEST_F(SettingsTest, AnUnknownFormatIsRewrittenWithoutRunningItsHandler) {
    S::fixMode = "XYZ";
    S::bSpeak = true;
    Open();
    EXPECT_EQ(S::fixMode, "FIX");
    // The format is rewritten to FIX, but "Display format set" is never spoken; only the
    // insert-line phrase is.
    EXPECT_EQ(rec->spoken, std::vector<std::string>{"Program Insert line mode"});
}

TEST_F(SettingsTest, EachPopUpStoresItsRowAndGivesItsFeedback) {
    using Sounds = std::vector<std::pair<std::string, int64_t>>;
    struct Case {
        P popUp;
        int row;
        std::function<bool()> stored;
        std::vector<std::string> spoken;  // with spoken feedback on
        Sounds sounds;
    };
    // Volume rows are tens: ClkVol row 0 plays ClickUp at 0 and EffVol row 7 plays StaplerDown at
    // 70. Brightness is its row plus one, and digits row 3 is 13.
    const Case cases[] = {
        {P::NumFormat, 2, [] { return S::fixMode == "ENG"; }, {"Display format set to ENG"}, {}},
        {P::Ndecs, 0, [] { return S::nDecs == 0; }, {"Number of decimals set to 0"}, {}},
        {P::DecSep, 1, [] { return S::decSep == "," && S::thSep == "."; }, {}, {}},
        {P::Ndigits, 3, [] { return S::nDigits == 13; }, {"Number of digits set to 13"}, {}},
        {P::Dates, 1, [] { return S::fDate == "D.MY"; }, {"Dates format set to D.MY"}, {}},
        {P::ClkSound, 1, [] { return !S::bClickSnd; }, {}, {}},
        {P::ClkVol, 0, [] { return S::iClickVol == 0; }, {}, {{"ClickUp", 0}}},
        {P::EffSound, 1, [] { return !S::bEffSnd; }, {}, {}},
        {P::EffVol, 7, [] { return S::iEffVol == 70; }, {}, {{"StaplerDown", 70}}},
        {P::Spoken, 1, [] { return !S::bSpeak; }, {}, {}},
        {P::DspBrght, 2, [] { return S::iDspBrth == 3; }, {}, {}},
        {P::HighLight, 1, [] { return !S::bHilight; }, {}, {}},
        {P::InsPrgm, 0, [] { return S::bPrgIns; }, {"Program Insert line mode"}, {}},
        {P::ExecPrgm, 1, [] { return S::bFast; }, {"Program execution speed set to fast"}, {}},
        {P::Clx, 0, [] { return S::bDelDigit; }, {}, {}},
        {P::OnKey, 1, [] { return S::bOnKeyQuit; }, {}, {}},
    };
    for (const Case& c : cases) {
        S::InitSettings();
        S::bSpeak = true;
        SettingsWindow* w = Open();
        // Cleared after Open, so the window's own opening sound and speech are not counted as the
        // pop-up's feedback.
        rec->Clear();
        w->popUp(c.popUp)->setCurrentIndex(c.row);
        const char* name = SettingsDesign::Design(c.popUp).name;
        EXPECT_TRUE(c.stored()) << name;
        EXPECT_EQ(rec->spoken, c.spoken) << name;
        EXPECT_EQ(rec->sounds, c.sounds) << name;
        delete w;
    }
}

TEST_F(SettingsTest, SpokenFeedbackAndClicksAnnounceOnlyBeingSwitchedOn) {
    S::bSpeak = false;
    S::bClickSnd = false;
    SettingsWindow* w = Open();
    rec->Clear();
    w->popUp(P::Spoken)->setCurrentIndex(0);
    w->popUp(P::ClkSound)->setCurrentIndex(0);
    // Switching speech on speaks, and switching clicks on plays a click at volume 100, the default
    // click volume. Switching speech off afterwards says nothing, and so does changing the speed
    // with speech off.
    EXPECT_EQ(rec->spoken, std::vector<std::string>{"Spoken Feedback Enabled"});
    EXPECT_EQ(rec->sounds, (std::vector<std::pair<std::string, int64_t>>{{"ClickUp", 100}}));
    rec->Clear();
    w->popUp(P::Spoken)->setCurrentIndex(1);
    EXPECT_TRUE(rec->spoken.empty());
    w->popUp(P::ExecPrgm)->setCurrentIndex(1);
    EXPECT_TRUE(rec->spoken.empty()) << "spoken feedback is off";
}

TEST_F(SettingsTest, CommaRedisplaysXWithTheNewSeparators) {
    Calculator::Stk[1] = 1234.5;
    SettingsWindow* w = Open();
    w->popUp(P::DecSep)->setCurrentIndex(1);
    // With the default two decimals, the comma swaps the separators in X, and switching back
    // restores them. The face's cells must equal a 10-digit composition of the new line.
    EXPECT_EQ(Calculator::dspLine.substr(0, 9), " 1.234,50");
    EXPECT_EQ(face->displayComposition().cells, DisplayComposer::Compose(QString::fromStdString(Calculator::dspLine), 10).cells);
    w->popUp(P::DecSep)->setCurrentIndex(0);
    EXPECT_EQ(Calculator::dspLine.substr(0, 9), " 1,234.50");
}

TEST_F(SettingsTest, SixteenDigitsWidenTheFrameBeforeXIsDrawnInIt) {
    Calculator::Stk[1] = 2.0 / 3.0;
    SettingsWindow* w = Open();
    const int narrow = face->Display->width();
    // Decimals are set to row 9 before digits go to row 6, which is 16 digits. The display frame
    // must have widened by the time X is drawn, and the composition must use the 16-digit width.
    w->popUp(P::Ndecs)->setCurrentIndex(9);
    w->popUp(P::Ndigits)->setCurrentIndex(6);
    EXPECT_EQ(S::nDigits, 16);
    EXPECT_GT(face->Display->width(), narrow);
    EXPECT_EQ(face->displayComposition().width, FaceDesign::DisplayBitmapWidth(16));
    EXPECT_EQ(face->displayComposition().cells, DisplayComposer::Compose(QString::fromStdString(Calculator::dspLine), 16).cells);
}

TEST_F(SettingsTest, NumberSettingsInProgramModeKeepTheProgramLineShown) {
    Calculator::Stk[1] = 5;
    const int64_t keys[] = {33, 25, 2, 30, 3};  // f P/R, then three steps: 2 ENTER 3
    for (int64_t key : keys) {
        face->kbdDown(key);
        face->kbdUp(key);
    }
    ASSERT_TRUE(Calculator::bPrgMode);
    ASSERT_EQ(Calculator::prgLine, 3);
    const std::string line = Calculator::dspLine;
    // A setting is not a program step: the tape gets no row for it.
    G::bPrint = true;
    rec->Clear();

    // Rows in order: format SCI, decimals row 6, comma, then digits row 6, which is 16. The
    // program line shown must stay the same, and the face must redraw it at the current digit
    // count.
    const std::pair<P, int> changes[] = {{P::NumFormat, 1}, {P::Ndecs, 6}, {P::DecSep, 1}, {P::Ndigits, 6}};
    for (const auto& [popUp, row] : changes) {
        SettingsWindow* w = Open();
        w->popUp(popUp)->setCurrentIndex(row);
        const char* name = SettingsDesign::Design(popUp).name;
        EXPECT_EQ(Calculator::dspLine, line) << name;
        EXPECT_TRUE(face->displayComposition().cells ==
                    DisplayComposer::Compose(QString::fromStdString(line), S::nDigits).cells)
            << name << ": the face draws the line";
        delete w;
    }
    EXPECT_EQ(S::nDigits, 16) << "the last case drew the line in the 16-digit frame";
    // With printing on, none of these settings may add a tape row.
    EXPECT_TRUE(rec->rows.empty());
}

TEST_F(SettingsTest, BrightnessFiveColoursTheDisplay) {
    SettingsWindow* w = Open();
    w->popUp(P::DspBrght)->setCurrentIndex(4);
    EXPECT_EQ(S::iDspBrth, 5);
    EXPECT_EQ(G::colorDsp, (Rgb{163, 178, 140}));
    const QImage shown = Render();
    // Reads the face's pixel one in from the display's corner with zero tolerance, so the colour
    // must match exactly.
    EXPECT_TRUE(SameColor(shown.pixel(face->Display->mapTo(face.get(), QPoint(1, 1))), QColor(163, 178, 140), 0))
        << Describe(shown.pixel(face->Display->mapTo(face.get(), QPoint(1, 1))));
    w->popUp(P::DspBrght)->setCurrentIndex(5);
    EXPECT_EQ(G::colorDsp, (Rgb{174, 191, 150})) << "red truncates below 175";
}

// Defaults must bring back 2 decimals, speech off, brightness 9 and the default key table, with
// the key tips updated to match. Trace and printing must stay on, no speech may occur, and the
// window must stay open.
TEST_F(SettingsTest, DefaultsRestoreTheFactorySettingsButKeepTraceAndPrinting) {
    S::bTrace = true;
    G::bPrint = true;
    S::nDecs = 5;
    S::bSpeak = true;
    S::iDspBrth = 3;
    S::keyAsciiEquiv = {{97, 5}};
    SettingsWindow* w = Open();
    rec->Clear();
    w->buDefault->click();
    EXPECT_TRUE(S::bTrace);
    EXPECT_TRUE(G::bPrint);
    EXPECT_EQ(S::nDecs, 2);
    EXPECT_FALSE(S::bSpeak);
    EXPECT_EQ(G::colorDsp, Dispatcher::BrightnessColour(9));
    EXPECT_EQ(w->popUp(P::Ndecs)->currentIndex(), 2);
    EXPECT_EQ(w->popUp(P::DspBrght)->currentIndex(), 8);
    EXPECT_TRUE(rec->spoken.empty());
    EXPECT_EQ(w->kbdEquiv->efT(5)->text(), "5");
    EXPECT_EQ(face->Key(5)->toolTip(), "5") << "the tips follow the defaults";
    EXPECT_EQ(face->Key(28)->toolTip(), "TAB");
    EXPECT_EQ(SettingsWindow::Current(), w);
}

TEST_F(SettingsTest, CloseEscapeAndReturnCloseTheWindowAndNeverRunDefaults) {
    // Four ways to close: the Ok button, Escape on a pop-up, Escape with the focus on Defaults,
    // and Return on the keyboard group. None may run Defaults, which would set decimals to 2.
    const std::pair<const char*, std::function<void(SettingsWindow*)>> ways[] = {
        {"Close", [](SettingsWindow* w) { w->buOk->click(); }},
        {"Escape", [](SettingsWindow* w) { QTest::keyClick(w->popUp(P::Ndecs), Qt::Key_Escape); }},
        {"Escape on Defaults", [](SettingsWindow* w) {
             w->buDefault->setFocus();
             QTest::keyClick(w->buDefault, Qt::Key_Escape);
         }},
        {"Return", [](SettingsWindow* w) { QTest::keyClick(w->gKeyboard, Qt::Key_Return); }},
    };
    for (const auto& [name, close] : ways) {
        S::nDecs = 5;
        SettingsWindow* w = SettingsWindow::Show(*face);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        close(w);
        // The close deletes the window later, so posted deletions are delivered before Current can
        // read as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(SettingsWindow::Current(), nullptr) << name;
        EXPECT_EQ(S::nDecs, 5) << name;
        // Deleting null does nothing. If a way failed to close the window, this removes it so the
        // next way starts fresh.
        delete SettingsWindow::Current();
    }
}

TEST_F(SettingsTest, AKeyFieldTakesReturnEscapeAndTabBeforeTheButtons) {
    SettingsWindow* w = SettingsWindow::Show(*face);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QWidget* field = w->kbdEquiv->efT(5);
    QTest::mouseClick(field, Qt::LeftButton);
    // Once a key field has the focus, Escape, Return and Tab are recorded as codes 27, 13 and 9
    // mapped to key 5, instead of closing the window or moving the focus.
    const std::pair<Qt::Key, int64_t> keys[] = {{Qt::Key_Escape, 27}, {Qt::Key_Return, 13}, {Qt::Key_Tab, 9}};
    for (const auto& [key, code] : keys) {
        QTest::keyClick(field, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(SettingsWindow::Current(), w) << code;
        EXPECT_EQ(S::keyAsciiEquiv.at(code), 5) << code;
        EXPECT_EQ(QApplication::focusWidget(), field) << code;
    }
}

TEST_F(SettingsTest, OpensWithNoKeyFieldTakingTheKeys) {
    SettingsWindow* w = SettingsWindow::Show(*face);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The window opens with the focus on the keyboard group box rather than on a key field, so
    // Escape closes it and the key table stays as it was.
    EXPECT_EQ(QApplication::focusWidget(), w->gKeyboard);
    const auto table = S::keyAsciiEquiv;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsWindow::Current(), nullptr);
    EXPECT_EQ(S::keyAsciiEquiv, table);
}

// g ON through the application's own port: the window is up, modal, before
// the key press is over.
class SettingsFromTheKeys : public EngineTest {
protected:
    void TearDown() override {
        delete SettingsWindow::Current();
        // The pane flags are reset so later tests start without panes, whatever the window or
        // Defaults set.
        G::bWinTape = G::bWinMem = false;
        EngineTest::TearDown();
    }
};

// The window must be current, visible and the active modal widget before the second key is
// released. The engine port is switched back to the fixture's own port at the end.
TEST_F(SettingsFromTheKeys, GOnOpensTheWindowWithoutWaitingForIt) {
    CalcContainer* face = CalcContainer::getInstance();
    AppPort app(*face);
    installEnginePort(&app);
    Dispatcher::kbdDown(34);
    Dispatcher::kbdUp(34);
    Dispatcher::kbdDown(32);
    SettingsWindow* w = SettingsWindow::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    Dispatcher::kbdUp(32);
    installEnginePort(&port);
}

// Pressed with the mouse, the window exists but stays hidden while the button is held. It must
// appear once the button is released, within kTimerHangGuardMs, with the key no longer down.
// Afterwards the key must answer its next presses again, turning bOFF on and then off.
TEST_F(SettingsFromTheKeys, FromTheMouseTheWindowComesUpWithTheButtonSoTheKeyIsReleased) {
    MainWindow* main = MainWindow::instance();
    CalcContainer* face = CalcContainer::getInstance();
    AppPort app(*face);
    installEnginePort(&app);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QTest::mouseClick(face->Key(34), Qt::LeftButton);
    QTest::mousePress(face->Key(32), Qt::LeftButton);
    SettingsWindow* w = SettingsWindow::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible()) << "not while the key is held";
    QTest::mouseRelease(face->Key(32), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }, kTimerHangGuardMs))
        << "the window did not come up with the button";
    EXPECT_FALSE(face->Key(32)->down);
    w->buOk->click();
    QTest::mouseClick(face->Key(32), Qt::LeftButton);
    EXPECT_TRUE(G::bOFF) << "the ON key answers the next press";
    QTest::mouseClick(face->Key(32), Qt::LeftButton);
    EXPECT_FALSE(G::bOFF);
    installEnginePort(&port);
}

TEST_F(SettingsFromTheKeys, DefaultsLayTheMainWindowOutWithoutThePanes) {
    QWidget tape, memory;
    MainWindow::objTape = &tape;
    MainWindow::objMem = &memory;
    MainWindow* main = MainWindow::instance();
    main->Open();
    G::bWinTape = G::bWinMem = true;
    main->UpdateLayout();
    ASSERT_TRUE(tape.isVisibleTo(main) && memory.isVisibleTo(main));

    SettingsWindow* w = SettingsWindow::Ask(*CalcContainer::getInstance());
    w->buDefault->click();
    EXPECT_FALSE(G::bWinTape || G::bWinMem);
    EXPECT_FALSE(tape.isVisibleTo(main));
    EXPECT_FALSE(memory.isVisibleTo(main));
    // The main window must shrink to the layout for the current scale with no tape and no memory
    // pane.
    EXPECT_EQ(main->size(), WindowLayout::ForScale(G::scrScale, false, false, main->MenuBarHeight()).window);
    delete w;
    // The panes are unparented before they go out of scope, so the main window, which outlives the
    // test, does not keep them as children.
    tape.setParent(nullptr);
    memory.setParent(nullptr);
}

}  // namespace
