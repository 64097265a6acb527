/*
 * Tests how the settings and memory files in the app folder are restored at start-up and saved at
 * quit, through File_Actions::RestoreAtStartUp and File_Actions::SaveAtQuit. Each test starts from
 * a folder that DataFolderTest sets up. RestoreAtStartUp returns one message for each file it
 * cannot use, settings before memory, and moves that file aside under a "*.unreadable-*" name. A
 * bad settings file does not stop the memory file from being read.
 */
#include <QDir>
#include <QFileInfo>

#include "engine/GlobalMethods.h"
#include "persistence/FileActions.h"
#include "persistence/Session.h"
#include "tests/gui/FileTestSupport.h"

namespace {

namespace S = Settings_Vars;
namespace G = Global_Variables;
namespace C = Calculator;

class StartUpFiles : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Values a previous run could have left in the process.
        S::nDigits = 16;
        C::Stk[1] = 99;
        G::colorDsp = Rgb{};
    }
};

TEST_F(StartUpFiles, FirstRunCreatesTheFolderAndStartsFromDefaults) {
    const QStringList messages = File_Actions::RestoreAtStartUp();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QString::fromStdString(G::AppFolder), folder);
    EXPECT_EQ(S::nDigits, 10);
    EXPECT_EQ(C::Stk[1], 0.0);
    EXPECT_EQ(C::PrgLst[0], "42|16");
    EXPECT_EQ(G::colorDsp, (Rgb{210, 230, 180}));
    EXPECT_EQ(G::colorBkgnd, (Rgb{70, 70, 70}));
    EXPECT_EQ(G::colorFrm, (Rgb{150, 150, 150}));
}

TEST_F(StartUpFiles, GoodFilesAreRestored) {
    Put(QStringLiteral("Settings.txt"), R"({"ALGM":true,"BRGH":3,"NDIG":12})");
    Put(QStringLiteral("Memory.txt"), R"({"Stk-X":12.5,"REG-03":4})");
    EXPECT_TRUE(File_Actions::RestoreAtStartUp().isEmpty());
    EXPECT_TRUE(S::bALG);
    EXPECT_EQ(S::nDigits, 12);
    EXPECT_EQ(C::Stk[1], 12.5);
    EXPECT_EQ(C::StoReg[3], 4.0);
    // The display colour follows the BRGH setting and is not stored itself. With brightness 3,
    // each channel is two thirds of the default {210, 230, 180}, rounded down.
    EXPECT_EQ(G::colorDsp, (Rgb{140, 153, 120}));
}

TEST_F(StartUpFiles, AlgebraicSettingWithoutMemoryKeepsTheRpnMarker) {
    Put(QStringLiteral("Settings.txt"), R"({"ALGM":true})");
    File_Actions::RestoreAtStartUp();
    EXPECT_TRUE(S::bALG);
    EXPECT_EQ(C::PrgLst[0], "42|16");
}

TEST_F(StartUpFiles, BadFilesAreKeptAsideAndReportedInOrder) {
    Put(QStringLiteral("Settings.txt"), "not json");
    // One bad value rejects the whole memory file, so the valid PRG-001 line is not restored
    // either.
    Put(QStringLiteral("Memory.txt"), R"({"PRG-001":"25","Stk-X":"twelve"})");
    const QStringList messages = File_Actions::RestoreAtStartUp();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("Settings.txt"));
    EXPECT_TRUE(messages[1].contains("Memory.txt"));
    EXPECT_EQ(S::nDigits, 10);
    EXPECT_EQ(C::PrgLst[1], "");
    const QStringList aside = QDir(folder).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
    EXPECT_EQ(aside.size(), 2);

    // Quitting now writes fresh files and leaves the kept ones alone.
    EXPECT_TRUE(File_Actions::SaveAtQuit().isEmpty());
    // Two fresh files plus the two kept aside.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
}

TEST_F(StartUpFiles, BadSettingsDoNotStopTheMemory) {
    // "[]" is valid JSON but not an object, so only the settings file is reported.
    Put(QStringLiteral("Settings.txt"), "[]");
    Put(QStringLiteral("Memory.txt"), R"({"Stk-X":3})");
    EXPECT_EQ(File_Actions::RestoreAtStartUp().size(), 1);
    EXPECT_EQ(C::Stk[1], 3.0);
}

TEST_F(StartUpFiles, UnwritableFolderAtQuitReportsBothFilesInOrder) {
    File_Actions::RestoreAtStartUp();
    // A folder two levels below one that does not exist, so both saves fail.
    G::AppFolder = (folder + QStringLiteral("/missing/deeper")).toStdString();
    const QStringList messages = File_Actions::SaveAtQuit();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Error Saving 'Settings'"));
    EXPECT_TRUE(messages[1].startsWith("Error Saving 'Memory'"));
}

TEST_F(StartUpFiles, QuitThenStartAgainRestoresTheRun) {
    File_Actions::RestoreAtStartUp();
    S::nDecs = 4;
    C::StoReg[10] = 2.75;
    C::PrgLst[1] = "20";
    ASSERT_TRUE(File_Actions::SaveAtQuit().isEmpty());
    S::nDecs = 2;
    // Memory is reset, so the checks below can only pass if the restore brings the values back.
    C::InitMemory();
    EXPECT_TRUE(File_Actions::RestoreAtStartUp().isEmpty());
    EXPECT_EQ(S::nDecs, 4);
    EXPECT_EQ(C::StoReg[10], 2.75);
    EXPECT_EQ(C::PrgLst[1], "20");
}

}  // namespace
