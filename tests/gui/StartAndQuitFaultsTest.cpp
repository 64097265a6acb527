// Start-up and quit under faults a user's machine can have: a full disk,
// something other than a file where a file belongs, a quit signal at an
// awkward moment, a second copy of the calculator on the same folder. Each
// case runs the calculator's own start-up, run or quit in a process of its
// own.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/App.h"
#include "app/FolderInUse.h"
#include "app/MainWindow.h"
#include "app/QuitOnSignal.h"
#include "app/WFileData.h"
#include "persistence/FolderLock.h"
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
    QJsonObject Json(const QString& name) const { return QJsonDocument::fromJson(Bytes(name)).object(); }
    // Everything in the folder, hidden files, pipes and the like included.
    QStringList Entries() const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QString Lock() const { return File(File_Actions::kFolderLockName); }
    // Waits until a calculator started in a child holds the folder: its
    // lock is a plain file with the holder written in it.
    bool LockTaken() const {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QFileInfo lock(Lock());
            if (lock.isFile() && !lock.isSymLink() && lock.size() > 0) break;
            if (waited.elapsed() > kChildHangGuardMs) return false;
            QThread::msleep(10);
        }
        return true;
    }
};

// The calculator's whole run as main starts it, every message answered.
TEST(InChild, DISABLED_Run) {
    UseParentsDataFolder();
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }));
    ReportRunResult(result);
}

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

// The calculator's whole run with a quit signal already waiting, every
// message answered.
void RunAskedToQuit() {
    QuitOnSignal::Install();
    std::raise(SIGTERM);
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }));
    ReportRunResult(result);
}

// Quitting with a limit on file sizes (ulimit -f) and the signal that limit
// sends left as the system has it.
TEST(InChild, DISABLED_QuitUnderAFileSizeLimit) {
    UseParentsDataFolder();
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Room for the lock, not for the settings.
    limit.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    RunAskedToQuit();
}

TEST_F(StartAndQuitFaults, AFileSizeLimitAtQuitFailsTheSaveWithAMessageInsteadOfEndingTheRun) {
    const QByteArray settings = R"({"DECS":3,"NDIG":12})";
    Put("Settings.txt", settings);
    const ChildRun run = RunInChild("QuitUnderAFileSizeLimit", data.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << "the run was ended by the limit\n" << run.output.toStdString();
    EXPECT_EQ(Bytes("Settings.txt"), settings);
    ASSERT_FALSE(run.messages.isEmpty()) << run.output.toStdString();
    EXPECT_TRUE(run.messages[0].startsWith("Error Saving 'Settings'")) << run.messages[0].toStdString();
    EXPECT_TRUE(run.messages[0].contains("File too large")) << run.messages[0].toStdString();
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

// The run quit by SIGTERM once its window is up, on a full disk, and
// `again` sent while the first message about a save that failed waits for a
// user who never answers it.
void SignalAgainDuringAQuitMessage(int again) {
    UseParentsDataFolder();
    QStringList seen;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (seen.isEmpty() || seen.last() != box->text()) seen << box->text();
            std::raise(again);
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<MainWindow*>(window) && window->isVisible() && !QuitOnSignal::Asked()) {
                // From here no file grows past 64 bytes, as on a full disk.
                rlimit limit{};
                ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
                limit.rlim_cur = 64;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
                std::raise(SIGTERM);
            }
    });
    look.start();
    const int result = App::Run();
    ReportMessages(seen);
    ReportRunResult(result);
}

TEST(InChild, DISABLED_SigtermDuringAQuitMessage) { SignalAgainDuringAQuitMessage(SIGTERM); }
TEST(InChild, DISABLED_SigintDuringAQuitMessage) { SignalAgainDuringAQuitMessage(SIGINT); }
TEST(InChild, DISABLED_SighupDuringAQuitMessage) { SignalAgainDuringAQuitMessage(SIGHUP); }

TEST_F(StartAndQuitFaults, ASecondQuitSignalWhileAQuitMessageWaitsEndsTheRunAtOnce) {
    const QByteArray settings = R"({"DECS":3,"NDIG":12})";
    const QByteArray memory = R"({"Stk-X":12.5,"REG-05":4})";
    for (const char* again : {"Sigterm", "Sigint", "Sighup"}) {
        SCOPED_TRACE(again);
        QDir(folder).removeRecursively();
        Put("Settings.txt", settings);
        Put("Memory.txt", memory);
        // A quit that waits for a click never ends by itself.
        const ChildRun run = RunInChild(QString(again) + "DuringAQuitMessage", data.path());
        ASSERT_TRUE(run.finished) << "the run waited on its message\n" << run.output.toStdString();
        EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
        // The message about the memory never comes.
        ASSERT_EQ(run.messages.size(), 1) << run.output.toStdString();
        EXPECT_TRUE(run.messages[0].startsWith("Error Saving 'Settings'")) << run.messages[0].toStdString();
        EXPECT_EQ(Bytes("Settings.txt"), settings);
        EXPECT_EQ(Bytes("Memory.txt"), memory);
        // The empty tape fitted; the lock was let go, and nothing is left half-written.
        EXPECT_EQ(Entries(), QStringList({"Memory.txt", "PaperData.txt", "Settings.txt"}));
    }
}

TEST_F(StartAndQuitFaults, NamedPipesForTheFilesDoNotHoldUpStartUp) {
    QDir().mkpath(folder);
    for (const char* name : {"Settings.txt", "Memory.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(File(name)).constData(), 0600), 0);

    const ChildRun run = RunInChild("StartUp", data.path());
    ASSERT_TRUE(run.finished) << "start-up hung\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    ASSERT_EQ(run.messages.size(), 2) << run.output.toStdString();
    EXPECT_TRUE(run.messages[0].startsWith("\"Settings.txt\" could not be used: it is not a plain file"))
        << run.messages[0].toStdString();
    EXPECT_TRUE(run.messages[1].startsWith("\"Memory.txt\" could not be used: it is not a plain file"))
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

// A quit signal that comes while start-up is still busy, before the event
// loop runs.
TEST(InChild, DISABLED_SignalBeforeTheLoop) {
    UseParentsDataFolder();
    RunAskedToQuit();
}

// A quit signal that comes while a start-up message waits for a user who
// never answers it.
TEST(InChild, DISABLED_SignalDuringAStartUpMessage) {
    UseParentsDataFolder();
    QStringList seen;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || (!seen.isEmpty() && seen.last() == box->text())) return;
        seen << box->text();
        std::raise(SIGTERM);
    });
    look.start();
    const int result = App::Run();
    ReportMessages(seen);
    ReportRunResult(result);
}

// A quit signal while File > Save... waits in the system's save dialog for
// a name: the user quit, and did not cancel the save.
TEST(InChild, DISABLED_SignalDuringTheSaveDialog) {
    UseParentsDataFolder();
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [] {
        if (qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) std::raise(SIGTERM);
    });
    look.start();
    QTimer::singleShot(0, [] { WFileData::Ask(); });
    QTimer::singleShot(50, [] {
        if (WFileData* sections = WFileData::Current()) sections->buOk->click();
    });
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }));
    ReportRunResult(result);
}

TEST_F(StartAndQuitFaults, ASignalBeforeTheEventLoopStillEndsThroughTheSave) {
    Put("Memory.txt", R"({"Stk-X":12.5})");
    const ChildRun run = RunInChild("SignalBeforeTheLoop", data.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
    EXPECT_TRUE(run.messages.isEmpty()) << run.output.toStdString();
    EXPECT_EQ(Json("Settings.txt").size(), 23);
    EXPECT_EQ(Json("Memory.txt").value("Stk-X").toDouble(), 12.5);
    EXPECT_EQ(Json("Memory.txt").value("TYPE").toString(), "MEMORY") << "written anew at quit";
    EXPECT_FALSE(QFileInfo::exists(Lock()));
}

TEST_F(StartAndQuitFaults, ASignalWhileAStartUpMessageWaitsEndsTheRunThroughTheSave) {
    Put("Settings.txt", "not json");
    Put("Memory.txt", R"({"Stk-X":"twelve"})");
    const ChildRun run = RunInChild("SignalDuringAStartUpMessage", data.path());
    ASSERT_TRUE(run.finished) << "the run did not end\n" << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
    // The message about the memory is not shown once the quit is asked for.
    ASSERT_EQ(run.messages.size(), 1) << run.output.toStdString();
    EXPECT_TRUE(run.messages[0].startsWith("\"Settings.txt\" could not be used")) << run.messages[0].toStdString();
    EXPECT_EQ(Json("Settings.txt").size(), 23);
    EXPECT_EQ(Json("Memory.txt").value("TYPE").toString(), "MEMORY");
}

TEST_F(StartAndQuitFaults, ASignalDuringTheSaveDialogIsNotReportedAsAFailedSave) {
    Put("Settings.txt", R"({"TRACE":true,"WTape":true})");
    const ChildRun run = RunInChild("SignalDuringTheSaveDialog", data.path());
    ASSERT_TRUE(run.finished) << "the run did not end\n" << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
    EXPECT_TRUE(run.messages.isEmpty()) << run.output.toStdString();
    EXPECT_FALSE(Bytes("PaperData.txt").contains("File Error")) << Bytes("PaperData.txt").toStdString();
    EXPECT_EQ(Json("Settings.txt").value("TRACE").toBool(), true) << "the quit saved";
}

TEST_F(StartAndQuitFaults, ASecondCopyOnTheSameFolderEndsWithoutTouchingTheFiles) {
    Put("Settings.txt", R"({"DECS":3})");
    Put("Memory.txt", R"({"Stk-X":12.5})");
    const std::unique_ptr<QProcess> first = StartChild("Run", data.path());
    ASSERT_TRUE(LockTaken()) << FinishChild(*first, 0).output.toStdString();
    const QStringList entries = Entries();
    const QDateTime settingsTime = QFileInfo(File("Settings.txt")).lastModified();
    const QDateTime memoryTime = QFileInfo(File("Memory.txt")).lastModified();

    const ChildRun second = RunInChild("Run", data.path());
    ASSERT_TRUE(second.finished) << second.output.toStdString();
    EXPECT_EQ(second.runResult, 1) << second.output.toStdString();
    ASSERT_EQ(second.messages.size(), 1) << second.output.toStdString();
    EXPECT_TRUE(second.messages[0].startsWith("Zavik-T5R Velluna is already running.")) << second.messages[0].toStdString();
    EXPECT_TRUE(second.messages[0].contains(folder)) << second.messages[0].toStdString();
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(Bytes("Settings.txt"), R"({"DECS":3})");
    EXPECT_EQ(Bytes("Memory.txt"), R"({"Stk-X":12.5})");
    EXPECT_EQ(QFileInfo(File("Settings.txt")).lastModified(), settingsTime);
    EXPECT_EQ(QFileInfo(File("Memory.txt")).lastModified(), memoryTime);

    // The first copy runs on, and its quit saves and lets the folder go.
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    const ChildRun firstRun = FinishChild(*first);
    ASSERT_TRUE(firstRun.finished) << firstRun.output.toStdString();
    EXPECT_EQ(firstRun.runResult, 0) << firstRun.output.toStdString();
    EXPECT_EQ(Json("Settings.txt").value("DECS").toInt(), 3);
    EXPECT_EQ(Json("Settings.txt").size(), 23);
    EXPECT_FALSE(QFileInfo::exists(Lock()));
}

// What can stand in the lock's place that is not a plain file, how to make
// it there, and what it is: its kind, and what a link points to or the name
// of the one file a folder holds (which holds its own name).
const struct {
    const char* what;
    std::function<int(const QByteArray&)> make;
    mode_t kind;
    const char* held;
} kNotALock[] = {
    {"named pipe", [](const QByteArray& lock) { return ::mkfifo(lock.constData(), 0600); }, S_IFIFO, nullptr},
    {"folder with a file in it",
     [](const QByteArray& lock) {
         if (::mkdir(lock.constData(), 0700) != 0) return -1;
         QFile inside(QFile::decodeName(lock) + "/inside");
         return inside.open(QIODevice::WriteOnly) && inside.write("inside") == 6 ? 0 : -1;
     },
     S_IFDIR, "inside"},
    {"broken link", [](const QByteArray& lock) { return ::symlink("nowhere/x", lock.constData()); }, S_IFLNK,
     "nowhere/x"},
    {"link to itself", [](const QByteArray& lock) { return ::symlink("Velluna.lock", lock.constData()); }, S_IFLNK,
     "Velluna.lock"},
    {"link to an endless device", [](const QByteArray& lock) { return ::symlink("/dev/zero", lock.constData()); },
     S_IFLNK, "/dev/zero"},
};

TEST_F(StartAndQuitFaults, WhatIsNotAPlainFileInTheLocksPlaceIsKeptAsideAndTheCalculatorStarts) {
    for (const auto& c : kNotALock) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        Put("Memory.txt", R"({"Stk-X":12.5})");
        ASSERT_EQ(c.make(QFile::encodeName(Lock())), 0);

        // The child quits as soon as it shows its first message.
        const ChildRun run = RunInChild("SignalDuringAStartUpMessage", data.path());
        ASSERT_TRUE(run.finished) << "start-up hung\n" << run.output.toStdString();
        EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
        ASSERT_EQ(run.messages.size(), 1) << run.output.toStdString();
        EXPECT_TRUE(run.messages[0].startsWith("\"Velluna.lock\" could not be used: it is ")) << run.messages[0].toStdString();
        EXPECT_TRUE(run.messages[0].contains("It has been kept as \"Velluna.lock.unreadable-")) << run.messages[0].toStdString();

        // The odd thing is kept as it was, and the quit saved as usual and let
        // the fresh lock go.
        const QStringList aside =
            QDir(folder).entryList({"Velluna.lock.unreadable-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1) << Entries().join(' ').toStdString();
        const QByteArray kept = QFile::encodeName(File(aside[0]));
        struct stat st {};
        ASSERT_EQ(::lstat(kept.constData(), &st), 0) << kept.toStdString();
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind) << "kept aside as something else";
        if (c.kind == S_IFLNK) {
            char target[256] = {};
            const ssize_t length = ::readlink(kept.constData(), target, sizeof target);
            EXPECT_EQ(std::string(target, static_cast<size_t>(std::max<ssize_t>(length, 0))), c.held);
        } else if (c.kind == S_IFDIR) {
            const QDir folderKept(File(aside[0]));
            EXPECT_EQ(folderKept.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                          .join(' ')
                          .toStdString(),
                      c.held);
            QFile inside(folderKept.filePath(c.held));
            EXPECT_TRUE(inside.open(QIODevice::ReadOnly));
            EXPECT_EQ(inside.readAll().toStdString(), c.held);
        }
        EXPECT_FALSE(QFileInfo(Lock()).exists() || QFileInfo(Lock()).isSymLink());
        EXPECT_EQ(Json("Settings.txt").size(), 23);
        EXPECT_EQ(Json("Memory.txt").value("Stk-X").toDouble(), 12.5);
        EXPECT_EQ(Json("Memory.txt").value("TYPE").toString(), "MEMORY") << "written anew at quit";
    }
}

// The calculator's whole run as main starts it, which says RUNNING once its
// window is up. Every message is answered, with `button` where a box has one.
void RunSayingWhenUp(const QString& button = {}) {
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<MainWindow*>(window) && window->isVisible()) {
                std::printf("RUNNING\n");
                std::fflush(stdout);
                look.stop();
            }
    });
    look.start();
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }, button));
    ReportRunResult(result);
}

// The run begun at the same moment as other copies: each copy says it is
// ready and waits at a gate that the parent opens for all at once.
TEST(InChild, DISABLED_RunTogether) {
    UseParentsDataFolder();
    const int gate = ::open(qgetenv(kChildDataHome) + "/gate", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(gate, 0);
    std::printf("READY\n");
    std::fflush(stdout);
    ::flock(gate, LOCK_SH);
    ::close(gate);
    RunSayingWhenUp();
}

TEST(InChild, DISABLED_RunTakingOver) {
    UseParentsDataFolder();
    RunSayingWhenUp("Take Over");
}

TEST(InChild, DISABLED_RunQuitting) {
    UseParentsDataFolder();
    RunSayingWhenUp("Quit");
}

// Whether the child printed `line` before it ended; waits for one or the
// other.
bool Says(QProcess& child, const QByteArray& line) {
    QElapsedTimer waited;
    waited.start();
    while (!child.peek(child.bytesAvailable()).contains(line + '\n')) {
        if (child.state() == QProcess::NotRunning || waited.elapsed() > kChildHangGuardMs) return false;
        child.waitForReadyRead(100);
    }
    return true;
}

TEST_F(StartAndQuitFaults, OfCopiesStartedTogetherExactlyOneRuns) {
    // The rounds a kind of thing in the lock's place gets. Without the folder
    // held through the lock step, two or more copies ran in about one round in
    // three.
    constexpr int kRounds = 4;
    constexpr int kCopies = 6;
    const QString gatePath = data.filePath("gate");
    for (const auto& c : kNotALock) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(c.make(QFile::encodeName(Lock())), 0);

            QFile gate(gatePath);
            ASSERT_TRUE(gate.open(QIODevice::WriteOnly));
            ASSERT_EQ(::flock(gate.handle(), LOCK_EX), 0);
            std::vector<std::unique_ptr<QProcess>> copies;
            for (int i = 0; i < kCopies; ++i) copies.push_back(StartChild("RunTogether", data.path()));
            for (auto& copy : copies) ASSERT_TRUE(copy->waitForStarted(kChildHangGuardMs) && Says(*copy, "READY"));
            ::flock(gate.handle(), LOCK_UN);
            gate.close();

            // Each copy either opens its window or ends; only once all have,
            // the one that runs is asked to quit, which lets the folder go.
            std::vector<QProcess*> running;
            for (auto& copy : copies)
                if (Says(*copy, "RUNNING")) running.push_back(copy.get());
            for (QProcess* copy : running) ::kill(static_cast<pid_t>(copy->processId()), SIGTERM);
            std::vector<int> results;
            QStringList messages;
            for (auto& copy : copies) {
                const ChildRun run = FinishChild(*copy);
                EXPECT_TRUE(run.finished) << run.output.toStdString();
                results.push_back(run.runResult);
                messages += run.messages;
            }
            const QStringList aside =
                QDir(folder).entryList({"Velluna.lock.unreadable-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
            ASSERT_EQ(running.size(), 1u) << Entries().join(' ').toStdString() << "\n" << messages.join("\n").toStdString();
            EXPECT_EQ(std::count(results.begin(), results.end(), 0), 1);
            EXPECT_EQ(std::count(results.begin(), results.end(), 1), kCopies - 1);
            EXPECT_EQ(messages.filter("is already running.").size(), kCopies - 1) << messages.join("\n").toStdString();
            EXPECT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
            EXPECT_FALSE(QFileInfo(Lock()).exists() || QFileInfo(Lock()).isSymLink());
        }
    }
}

TEST_F(StartAndQuitFaults, ALockMadeOnAnotherMachineIsTheUsersToTakeOverOrLeave) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* what;
        QByteArray lock;
        QString host, pid;
    } cases[] = {
        {"another host", "12345\nvelluna\notherhost.example\n", "otherhost.example", "12345"},
        // A folder copied from another computer, or restored from a backup
        // taken while the calculator ran there.
        {"this host's name, another machine",
         "99999999\nvelluna\n" + host + "\n0123456789abcdef0123456789abcdef\nboot\n", host, "99999999"},
    };
    for (const auto& c : cases) {
        // Without an id of its own, this machine goes by the host name alone.
        if (QSysInfo::machineUniqueId().isEmpty() && c.host == host) continue;
        for (const QString answer : {"Quit", "Take Over"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + answer.toStdString());
            QDir(folder).removeRecursively();
            Put("Settings.txt", R"({"DECS":3})");
            Put(File_Actions::kFolderLockName, c.lock);
            QFile lock(Lock());
            ASSERT_TRUE(lock.open(QIODevice::Append));
            const QDateTime made = QDateTime::currentDateTime().addSecs(-3600);
            ASSERT_TRUE(lock.setFileTime(made, QFileDevice::FileModificationTime));
            lock.close();
            const QStringList entries = Entries();

            const std::unique_ptr<QProcess> child =
                StartChild(answer == "Quit" ? "RunQuitting" : "RunTakingOver", data.path());
            if (answer == "Take Over") {
                // The calculator runs here on a lock of its own.
                ASSERT_TRUE(Says(*child, "RUNNING")) << FinishChild(*child).output.toStdString();
                EXPECT_TRUE(Bytes(File_Actions::kFolderLockName)
                                .startsWith(QByteArray::number(child->processId()) + '\n'));
                ::kill(static_cast<pid_t>(child->processId()), SIGTERM);
            }
            const ChildRun run = FinishChild(*child);
            ASSERT_TRUE(run.finished) << run.output.toStdString();
            ASSERT_EQ(run.messages.size(), 1) << run.output.toStdString();
            const QString& message = run.messages[0];
            const QString parts[] = {"host \"" + c.host + "\"", "(process " + c.pid + ")",
                                     made.toString("yyyy-MM-dd HH:mm"), QDir::toNativeSeparators(Lock()),
                                     "the one that quits last overwrites"};
            for (const QString& part : parts)
                EXPECT_TRUE(message.contains(part)) << part.toStdString() << " not in\n" << message.toStdString();
            if (answer == "Quit") {
                EXPECT_EQ(run.runResult, 1) << run.output.toStdString();
                EXPECT_EQ(Bytes(File_Actions::kFolderLockName), c.lock);
                EXPECT_EQ(QFileInfo(Lock()).lastModified(), made);
                EXPECT_EQ(Bytes("Settings.txt"), R"({"DECS":3})");
                EXPECT_EQ(Entries(), entries);
            } else {
                EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
                EXPECT_EQ(Json("Settings.txt").value("DECS").toInt(), 3);
                EXPECT_EQ(Json("Settings.txt").size(), 23) << "the quit saved";
                EXPECT_FALSE(QFileInfo::exists(Lock())) << "the old lock is gone and the new one let go";
            }
        }
    }
}

TEST(TakeOverBox, OnlyTakeOverTakesOver) {
    auto click = [](const char* text) {
        return [text](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text() == text) button->click();
        };
    };
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        bool takesOver;
    } cases[] = {
        {"Return, the default button", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"closing the box", [](QMessageBox& box) { box.close(); }, false},
        {"Quit", click("Quit"), false},
        {"Take Over", click("Take Over"), true},
    };
    const File_Actions::LockHolder holder{"otherhost.example", 12345, QDateTime::currentDateTime(),
                                          "/nowhere/Velluna.lock", "12345\n"};
    for (const auto& c : cases) {
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                look.stop();
                c.answer(*box);
            }
        });
        look.start();
        EXPECT_EQ(App::AskToTakeOver(holder), c.takesOver) << c.what;
    }
}

TEST_F(StartAndQuitFaults, ALockLeftBehindIsTakenOver) {
    // A calculator that was killed outright, and a lock cut short as it was
    // made an hour ago.
    const std::unique_ptr<QProcess> killed = StartChild("Run", data.path());
    ASSERT_TRUE(LockTaken()) << FinishChild(*killed, 0).output.toStdString();
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(kChildHangGuardMs));
    ASSERT_TRUE(QFileInfo::exists(Lock()));
    const QByteArray killedLock = Bytes(File_Actions::kFolderLockName);

    QFile empty(File("Empty.lock"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    ASSERT_TRUE(empty.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    empty.close();

    for (const QByteArray& left : {killedLock, QByteArray()}) {
        SCOPED_TRACE(left.isEmpty() ? "empty lock" : "holder killed");
        if (left.isEmpty()) {
            QFile::remove(Lock());
            ASSERT_TRUE(QFile::rename(File("Empty.lock"), Lock()));
        }
        QFile::remove(File("Settings.txt"));
        const ChildRun run = RunInChild("SignalBeforeTheLoop", data.path());
        ASSERT_TRUE(run.finished) << run.output.toStdString();
        EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
        EXPECT_TRUE(run.messages.isEmpty()) << run.output.toStdString();
        EXPECT_EQ(Json("Settings.txt").size(), 23);
        EXPECT_FALSE(QFileInfo::exists(Lock()));
    }
}

}  // namespace
