/*
 * Checks the application's whole start-up and quit against files in a data folder. Each DISABLED_
 * body puts files there, then opens the application with App::Event_Open or quits it with
 * App::Event_CancelClose inside AnsweringMessages, which returns the texts of the message boxes
 * met. It then checks the window, face, tape, stack and saved files. The enabled twins at the end
 * run each body in a fresh child process through PassesInAProcessOfItsOwn, giving it the fixture's
 * data folder, because the one main window keeps what its first start-up gave it.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/App.h"
#include "app/MainWindow.h"
#include "face/CalcContainer.h"
#include "input/qt/KeyInputField.h"
#include "memview/MemList.h"
#include "memview/MemoryContainer.h"
#include "tape/TapeContainer.h"
#include "tape/buToolMaster.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/FileTestSupport.h"
#include "tests/gui/MessageBoxes.h"

namespace {

namespace G = Global_Variables;

// The whole start-up and quit of the application. Each case starts the
// application afresh, and the main window is made once per process and keeps
// what its first start-up gave it: each runs alone in a process of its own.
class AppStartUp : public DataFolderTest {
protected:
    // Makes the data folder, with any missing parents, so a body can put its files there before
    // the first start-up.
    void SetUp() override {
        DataFolderTest::SetUp();
        QDir().mkpath(folder);
    }
    // Puts the fixture's port back as the engine port before the base tear-down runs.
    void TearDown() override {
        installEnginePort(&port);
        DataFolderTest::TearDown();
    }
};

TEST_F(AppStartUp, DISABLED_RestoresShowsAndTellsAboutTheUnusableFile) {
    // The settings turn trace on and scale the window by 0.4. The memory file holds a word where a
    // number belongs, so it is the one file reported as unusable.
    Put("Settings.txt", R"({"BRGH":3,"NDIG":12,"KEQU":"65=5//48=0","WScale":0.4,"TRACE":true})");
    Put("Memory.txt", R"({"Stk-X":"twelve"})");
    Put("PaperData.txt", "12\t\n[ ENTER ]\t 12.00\n");
    const QStringList messages = AnsweringMessages([] { App::Event_Open(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"Memory.txt\" could not be used"));
    // The unusable file is kept aside under a name starting Memory.txt.unreadable-, and exactly
    // one such file exists.
    EXPECT_EQ(QDir(folder).entryList({"Memory.txt.unreadable-*"}, QDir::Files).size(), 1);

    MainWindow* window = MainWindow::instance();
    CalcContainer* face = CalcContainer::getInstance();
    EXPECT_TRUE(window->isVisible());
    // The 2400 by 1400 design at scale 0.4 gives 960 by 560, with the menu bar's height added.
    EXPECT_EQ(window->size(), QSize(960, 560 + window->MenuBarHeight()));
    EXPECT_EQ(face->Key(5)->toolTip(), "A");
    EXPECT_EQ(face->Key(0)->toolTip(), "0");
    EXPECT_EQ(G::colorDsp, (Rgb{140, 153, 120}));
    // rfind from position 0 only matches at the front, so this checks that the display line begins
    // with " 0.00". X holds zero because the memory file was not used.
    EXPECT_EQ(Calculator::dspLine.rfind(" 0.00", 0), 0u) << Calculator::dspLine;
    // Trace is on but the tape is hidden: the Trace button shows trace mode
    // while nothing prints.
    EXPECT_FALSE(G::bPrint);
    TapeContainer* tape = TapeContainer::getInstance();
    EXPECT_EQ(tape->parentWidget(), window);
    EXPECT_TRUE(tape->isHidden());
    EXPECT_TRUE(tape->buTrace->bSelect);
    // The paper file's two lines become two tape rows, and the second keeps " 12.00", its text
    // after the tab.
    ASSERT_EQ(tape->Rows().size(), 2u);
    EXPECT_EQ(tape->Rows()[1].display, " 12.00");
    // Focus is checked only after the window is active; then the key input field holds it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
}

TEST_F(AppStartUp, DISABLED_TheMemoryPaneComesUpWithTheValuesWhenFirstShown) {
    AnsweringMessages([] { App::Event_Open(); });
    MainWindow* window = MainWindow::instance();
    // X is set after start-up, so the pane must read the stack when it is first shown, not when it
    // was made.
    Calculator::Stk[1] = 42;
    G::bWinMem = true;
    window->UpdateLayout();
    auto* memory = qobject_cast<MemoryContainer*>(MainWindow::objMem.data());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->parentWidget(), window);
    EXPECT_TRUE(memory->isVisible());
    // Row 3, column 1 of the pane's stack list is X, shown with two decimals.
    EXPECT_EQ(memory->lbStk->cells()->Text(3, 1).trimmed(), "42.00");  // the X row
    G::bWinMem = false;
    window->UpdateLayout();
}

TEST_F(AppStartUp, DISABLED_QuitSavesTheThreeFiles) {
    AnsweringMessages([] { App::Event_Open(); });
    // Five decimals and register 2 are set in memory only. Finding them again after the reopen
    // shows that the quit wrote them and start-up read them.
    Settings_Vars::nDecs = 5;
    Calculator::StoReg[2] = 8;
    TapeContainer* tape = TapeContainer::getInstance();
    // Clearing the tape first leaves only the one printed row, so the whole paper file can be
    // compared.
    tape->buClear_MouseDown(*tape->buClear);
    enginePort().PrintKey("[ ENTER ]", " 8.00000");
    G::bPrint = true;
    EXPECT_TRUE(AnsweringMessages([] { App::Event_CancelClose(); }).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Settings.txt")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Memory.txt")));
    QFile paper(QDir(folder).filePath("PaperData.txt"));
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly));
    EXPECT_EQ(paper.readAll(), QByteArray("[ ENTER ]\t 8.00000\n"));
    EXPECT_FALSE(G::bPrint);
    // Two decimals is set before reopening, so reading back 5 can only come from the saved
    // settings.
    Settings_Vars::nDecs = 2;
    AnsweringMessages([] { App::Event_Open(); });
    EXPECT_EQ(Settings_Vars::nDecs, 5);
    EXPECT_EQ(Calculator::StoReg[2], 8.0);
}

TEST_F(AppStartUp, DISABLED_FailedSavesAreAllReportedAndTheQuitGoesOn) {
    AnsweringMessages([] { App::Event_Open(); });
    // Points the application folder at a path whose parents were never made inside the data
    // folder, so each of the three saves fails.
    G::AppFolder = (folder + "/gone/deeper").toStdString();
    const QStringList messages = AnsweringMessages([] { App::Event_CancelClose(); });
    // Three messages, in the order settings, memory, paper tape, show that a failed save does not
    // stop the later ones and that the quit still returns.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].startsWith("Error Saving 'Settings'"));
    EXPECT_TRUE(messages[1].startsWith("Error Saving 'Memory'"));
    EXPECT_TRUE(messages[2].startsWith("Error Saving Paper Tape content"));
}

// Each enabled twin passes only when its DISABLED_ body of the same name passes alone in a child
// process that works in the fixture's data folder.
TEST_F(AppStartUp, RestoresShowsAndTellsAboutTheUnusableFile) { PassesInAProcessOfItsOwn(data.path()); }
TEST_F(AppStartUp, TheMemoryPaneComesUpWithTheValuesWhenFirstShown) { PassesInAProcessOfItsOwn(data.path()); }
TEST_F(AppStartUp, QuitSavesTheThreeFiles) { PassesInAProcessOfItsOwn(data.path()); }
TEST_F(AppStartUp, FailedSavesAreAllReportedAndTheQuitGoesOn) { PassesInAProcessOfItsOwn(data.path()); }

}  // namespace
