// Start-up and quit under faults a user's machine can have: a full disk,
// something other than a file where a file belongs. Each case runs the
// calculator's own start-up or quit in a process of its own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/App.h"
#include "persistence/Session.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/FileTestSupport.h"
#include "tests/gui/MessageBoxes.h"

namespace {

class StartAndQuitFaults : public DataFolderTest {
protected:
    QString File(const QString& name) const { return QDir(folder).filePath(name); }
    QByteArray Bytes(const QString& name) const {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Everything in the folder, hidden files, pipes and the like included.
    QStringList Entries() const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(StartAndQuitFaults, AFullDiskAtQuitKeepsTheOldFilesAndSaysWhichFailed) {
    const QByteArray settings = R"({"DECS":3,"NDIG":12})";
    const QByteArray memory = R"({"Stk-X":12.5,"REG-05":4})";
    Put("Settings.txt", settings);
    Put("Memory.txt", memory);

    const ChildRun run = RunInChild("QuitOnAFullDisk", data.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    EXPECT_EQ(Bytes("Settings.txt"), settings);
    EXPECT_EQ(Bytes("Memory.txt"), memory);
    EXPECT_EQ(Entries(), QStringList({"Memory.txt", "Settings.txt"})) << "nothing half-written is left behind";
    ASSERT_EQ(run.messages.size(), 2) << run.output.toStdString();
    const struct {
        QString title, file;
    } expected[] = {{"Error Saving 'Settings'", File("Settings.txt")}, {"Error Saving 'Memory'", File("Memory.txt")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].title.toStdString());
        EXPECT_TRUE(run.messages[i].startsWith(expected[i].title)) << run.messages[i].toStdString();
        EXPECT_TRUE(run.messages[i].contains(expected[i].file)) << run.messages[i].toStdString();
        EXPECT_TRUE(run.messages[i].contains("File too large")) << run.messages[i].toStdString();
    }
}

TEST(InChild, DISABLED_QuitOnAFullDisk) {
    UseParentsDataFolder();
    ASSERT_TRUE(File_Actions::RestoreAtStartUp().isEmpty());
    Settings_Vars::nDecs = 7;
    Calculator::StoReg[5] = 1;
    // From here no file grows past 64 bytes: a longer write fails with EFBIG,
    // as on a full disk, instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    ReportMessages(AnsweringMessages([] { App::Event_CancelClose(); }));
}

TEST_F(StartAndQuitFaults, NamedPipesForTheFilesDoNotHoldUpStartUp) {
    QDir().mkpath(folder);
    for (const char* name : {"Settings.txt", "Memory.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(File(name)).constData(), 0600), 0);

    const ChildRun run = RunInChild("StartUp", data.path());
    ASSERT_TRUE(run.finished) << "start-up hung\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    ASSERT_EQ(run.messages.size(), 2) << run.output.toStdString();
    EXPECT_TRUE(run.messages[0].startsWith("\"Settings.txt\" could not be used: it is not an ordinary file"))
        << run.messages[0].toStdString();
    EXPECT_TRUE(run.messages[1].startsWith("\"Memory.txt\" could not be used: it is not an ordinary file"))
        << run.messages[1].toStdString();
    // Kept aside like any file that cannot be used, still pipes.
    for (const QString& name : {QStringLiteral("Settings.txt"), QStringLiteral("Memory.txt")}) {
        const QStringList aside = QDir(folder).entryList({name + ".unreadable-*"}, QDir::System);
        ASSERT_EQ(aside.size(), 1) << Entries().join(' ').toStdString();
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(File(aside[0])).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

TEST(InChild, DISABLED_StartUp) {
    UseParentsDataFolder();
    ReportMessages(AnsweringMessages([] { App::Event_Open(); }));
}

}  // namespace
