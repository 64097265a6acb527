// Quitting after the calculator has spoken and clicked: the speech service's
// connection and the sound server's hold threads of their own, and the run
// must let them go before the application object does, or the process dies
// at its very end after the files were saved. The calculator's own run, in a
// child process, typed at and quit as a user would.

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "app/App.h"
#include "app/MainWindow.h"
#include "input/qt/KeyInputField.h"
#include "face/CalcContainer.h"
#include "face/Speaker.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/FileTestSupport.h"
#include "tests/gui/MessageBoxes.h"
#include "tests/gui/StandInServers.h"

namespace {

constexpr const char* kQuitBy = "VELLUNA_TEST_QUIT_BY";
constexpr const char* kQuitAfterMs = "VELLUNA_TEST_QUIT_AFTER_MS";
constexpr const char* kAwaitEngine = "VELLUNA_TEST_AWAIT_ENGINE";

const Speaker* SpeakerInUse() { return CalcContainer::getInstance()->port().SpeakerInUse(); }

// Calls `then` once the speech service is connected (or cannot be), or at
// once when `await` is false.
void AwaitEngine(bool await, const std::function<void()>& then) {
    const Speaker* speaker = SpeakerInUse();
    if (!await || (speaker && (speaker->Ready() || speaker->GivenUp()))) return then();
    QTimer::singleShot(20, [then] { AwaitEngine(true, then); });
}

// Types 12, the space bar (which speaks X) and ENTER into the running
// calculator (once its speech service is connected, if the parent asks), waits as
// long as the parent says (long enough for the speech to end, or not), then
// quits the way the parent asked: by closing the window or by a quit signal.
// It tells the parent how long the quit took, to the end of the run, where
// the sound and speech threads are let go.
TEST(InChild, DISABLED_SpeakThenQuit) {
    UseParentsDataFolder();
    const bool bySignal = qgetenv(kQuitBy) == "signal";
    const int afterMs = qEnvironmentVariableIntValue(kQuitAfterMs);
    const bool await = qEnvironmentVariableIntValue(kAwaitEngine) != 0;
    QElapsedTimer quitting;
    QTimer::singleShot(0, [bySignal, afterMs, await, &quitting] {
        AwaitEngine(await, [bySignal, afterMs, &quitting] {
            MainWindow* window = MainWindow::instance();
            QTest::keyClicks(window->efKeyInput, QStringLiteral("12 \r"));
            QTimer::singleShot(afterMs, [window, bySignal, &quitting] {
                const Speaker* speaker = SpeakerInUse();
                std::printf("SPEAKER %s\n", speaker ? (speaker->Ready() ? "ready" : "not connected") : "never made");
                std::fflush(stdout);
                quitting.start();
                if (bySignal)
                    ::raise(SIGTERM);
                else
                    window->close();
            });
        });
    });
    int result = -1;
    ReportMessages(AnsweringMessages([&] {
        result = App::Run();
        if (quitting.isValid()) std::printf("QUIT TOOK %lld\n", static_cast<long long>(quitting.elapsed()));
    }));
    ReportRunResult(result);
}

// How long the child's quit took, in milliseconds, as it said; -1 when it
// did not say.
qint64 QuitTookMs(const QString& output) {
    const QRegularExpression took(QStringLiteral("^QUIT TOOK (\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = took.match(output);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// A quit that a service holds up fails. The run leaves behind, after one
// short wait, a thread still held up in the sound server or the speech
// service: the quit takes about a second, under two in the sanitized build on
// two busy cores. A sound thread waited for to its end holds the quit until
// libcanberra's libpulse gives up on the server, about 30 s (a speech thread
// waited for on a service that never answers holds it for good, which the
// hang guard on the child catches). Twenty seconds is ten times the slowest
// sanitized quit, as for every hang guard here, and well short of the sound
// system's own limit, so it is missed only by a quit that waits for it.
constexpr qint64 kQuitHeldUpMs = 20000;

struct QuitCase {
    const char* name;
    const char* by;
    int afterMs;       // from the last key to the quit
    bool awaitEngine;  // the keys wait for the speech service to be connected
    bool clicks;       // key clicks on
    bool onDemand;     // no service runs: the calculator's connecting starts one
    // A service that takes the connection and never answers.
    enum Silent { None, SoundServer, SpeechService } silent = None;
};

// Ends whatever still runs with `text` in its command line: a speech service
// that the child started on demand, whose socket is in the child's folder.
void StopProcessesNaming(const QString& text) {
    for (int round = 0; round < 3000; ++round) {
        bool any = false;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (pid.toInt() <= 0 || !commandLine.open(QIODevice::ReadOnly)) continue;
            if (!QString::fromLocal8Bit(commandLine.readAll()).contains(text)) continue;
            any = true;
            ::kill(pid.toInt(), SIGTERM);
        }
        if (!any) return;
        QTest::qWait(100);
    }
}

class QuitAfterSpeech : public DataFolderTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAfterSpeech, EndsWithStatusZeroAndTheFilesSaved) {
    const QuitCase& c = GetParam();
    Put("Settings.txt", c.clicks ? R"({"SPEAK":true,"BCLK":true})" : R"({"SPEAK":true,"BCLK":false})");
    ScopedEnvironment environment;
    environment.Set(kQuitBy, c.by);
    environment.Set(kQuitAfterMs, QByteArray::number(c.afterMs));
    environment.Set(kAwaitEngine, c.awaitEngine ? "1" : "0");
    const QString runtime = data.filePath(QStringLiteral("run"));
    if (c.onDemand) {
        // The user's own service, at its usual place in the runtime folder,
        // started by the calculator as it connects.
        QDir().mkpath(runtime);
        environment.Set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        environment.Unset("SPEECHD_ADDRESS");
        environment.Unset("SPEECHD_CMD");
    }
    const QString silentPath = data.filePath(QStringLiteral("silent"));
    SilentServer silent(silentPath);
    ASSERT_TRUE(silent.Listening());
    if (c.silent == QuitCase::SoundServer) {
        environment.Set("PULSE_SERVER", "unix:" + QFile::encodeName(silentPath));
        environment.Set("CANBERRA_DRIVER", "pulse");
    }
    if (c.silent == QuitCase::SpeechService) environment.Set("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(silentPath));
    const ChildRun run = RunInChild("SpeakThenQuit", data.path());
    if (c.onDemand) StopProcessesNaming(runtime);
    if (c.silent != QuitCase::None) EXPECT_TRUE(silent.Called()) << "the calculator connected to the service that never answers";

    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
    const qint64 quitMs = QuitTookMs(run.output);
    EXPECT_GE(quitMs, 0) << "the child quit\n" << run.output.toStdString();
    EXPECT_LT(quitMs, kQuitHeldUpMs) << "a service held up the quit\n" << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String("SPEAKER never made"))) << run.output.toStdString();
    // What the C library's allocator or a sanitizer says when the end goes
    // wrong, though the status might not show it, and libpulse's assertions.
    for (const char* sign :
         {"corrupted", "double free", "free():", "AddressSanitizer", "runtime error:", "LeakSanitizer", "Assertion"})
        EXPECT_FALSE(run.output.contains(QLatin1String(sign))) << sign << "\n" << run.output.toStdString();

    QFile memory(QDir(folder).filePath(QStringLiteral("Memory.txt")));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(memory.readAll()).object().value(QStringLiteral("Stk-X")).toDouble(), 12.0);
    QFile settings(QDir(folder).filePath(QStringLiteral("Settings.txt")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(settings.readAll()).object();
    EXPECT_TRUE(saved.value(QStringLiteral("SPEAK")).toBool());
    EXPECT_EQ(saved.value(QStringLiteral("BCLK")).toBool(), c.clicks);
    if (c.awaitEngine) {
        if (!TestServerUp(kSpeechServiceUp)) GTEST_SKIP() << "the test command started no speech service";
        EXPECT_TRUE(run.output.contains(QLatin1String("SPEAKER ready"))) << run.output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitAfterSpeech,
    ::testing::Values(QuitCase{"ClosingTheWindow", "close", 2500, false, false, false},
                      QuitCase{"QuitSignal", "signal", 2500, false, false, false},
                      // Still connecting to the speech service.
                      QuitCase{"QuitSignalAtOnce", "signal", 0, false, false, false},
                      // While a phrase is said.
                      QuitCase{"ClosingTheWindowAtAPhrase", "close", 0, true, false, false},
                      QuitCase{"QuitSignalAtAPhrase", "signal", 0, true, false, false},
                      QuitCase{"QuitSignal50msAfterAPhrase", "signal", 50, true, false, false},
                      QuitCase{"QuitSignal150msAfterAPhrase", "signal", 150, true, false, false},
                      // The clicks still playing as well.
                      QuitCase{"ClosingTheWindowAtOnceWithClicks", "close", 0, false, true, false},
                      QuitCase{"QuitSignalAtAPhraseWithClicks", "signal", 0, true, true, false},
                      QuitCase{"QuitSignal50msAfterAPhraseWithClicks", "signal", 50, true, true, false},
                      QuitCase{"ClosingTheWindowAfterAPhraseWithClicks", "close", 2500, true, true, false},
                      // Right after the start, while the service starts for it.
                      QuitCase{"QuitSignalAtOnceWhileTheServiceStarts", "signal", 0, false, true, true},
                      // Keys and a quit while a service never answers.
                      QuitCase{"ClosingTheWindowWhileTheSoundServerNeverAnswers", "close", 0, false, true, false,
                               QuitCase::SoundServer},
                      QuitCase{"QuitSignalWhileTheSoundServerNeverAnswers", "signal", 300, false, true, false,
                               QuitCase::SoundServer},
                      QuitCase{"ClosingTheWindowWhileTheSpeechServiceNeverAnswers", "close", 300, false, true, false,
                               QuitCase::SpeechService}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
