// Quitting after the calculator has spoken: speech engines hold on to the
// sound system and to threads of their own, and the run must let them go
// before the application object does, or the process dies at its very end
// after the files were saved. The calculator's own run, in a child process,
// typed at and quit as a user would.

#include <QJsonObject>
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

namespace {

constexpr const char* kQuitBy = "VELLUNA_TEST_QUIT_BY";
constexpr const char* kQuitAfterMs = "VELLUNA_TEST_QUIT_AFTER_MS";
constexpr const char* kAwaitEngine = "VELLUNA_TEST_AWAIT_ENGINE";

const Speaker* SpeakerInUse() { return CalcContainer::getInstance()->port().SpeakerInUse(); }

// Calls `then` once the speech engine is ready (or none can speak), or at
// once when `await` is false.
void AwaitEngine(bool await, const std::function<void()>& then) {
    static bool noneCanSpeak = false, listening = false;
    const Speaker* speaker = SpeakerInUse();
    if (speaker && !listening) {
        listening = true;
        QObject::connect(speaker, &Speaker::Unavailable, [] { noneCanSpeak = true; });
    }
    if (!await || noneCanSpeak || (speaker && !speaker->EngineName().isEmpty())) return then();
    QTimer::singleShot(20, [then] { AwaitEngine(true, then); });
}

// Types 12, the space bar (which speaks X) and ENTER into the running
// calculator (once its speech engine is ready, if the parent asks), waits as
// long as the parent says (long enough for the speech to end, or not), then
// quits the way the parent asked: by closing the window or by a quit signal.
TEST(InChild, DISABLED_SpeakThenQuit) {
    UseParentsDataFolder();
    const bool bySignal = qgetenv(kQuitBy) == "signal";
    const int afterMs = qEnvironmentVariableIntValue(kQuitAfterMs);
    const bool await = qEnvironmentVariableIntValue(kAwaitEngine) != 0;
    QTimer::singleShot(0, [bySignal, afterMs, await] {
        AwaitEngine(await, [bySignal, afterMs] {
            MainWindow* window = MainWindow::instance();
            QTest::keyClicks(window->efKeyInput, QStringLiteral("12 \r"));
            QTimer::singleShot(afterMs, [window, bySignal] {
                const Speaker* speaker = SpeakerInUse();
                const QString engine = speaker ? speaker->EngineName() : QString();
                std::printf("SPEAKER %s\n",
                            speaker ? (engine.isEmpty() ? "no engine yet" : qPrintable(engine)) : "never made");
                std::fflush(stdout);
                if (bySignal)
                    ::raise(SIGTERM);
                else
                    window->close();
            });
        });
    });
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }));
    ReportRunResult(result);
}

struct QuitCase {
    const char* name;
    const char* by;
    int afterMs;       // from the last key to the quit
    bool awaitEngine;  // the keys wait for the speech engine to be ready
};

class QuitAfterSpeech : public DataFolderTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAfterSpeech, EndsWithStatusZeroAndTheFilesSaved) {
    Put("Settings.txt", R"({"SPEAK":true})");
    qputenv(kQuitBy, GetParam().by);
    qputenv(kQuitAfterMs, QByteArray::number(GetParam().afterMs));
    qputenv(kAwaitEngine, GetParam().awaitEngine ? "1" : "0");
    const ChildRun run = RunInChild("SpeakThenQuit", data.path());
    for (const char* name : {kQuitBy, kQuitAfterMs, kAwaitEngine}) qunsetenv(name);

    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.runResult, 0) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String("SPEAKER never made"))) << run.output.toStdString();
    // What the C library's allocator or a sanitizer says when the end goes
    // wrong, though the status might not show it.
    for (const char* sign : {"corrupted", "double free", "free():", "AddressSanitizer", "runtime error:", "LeakSanitizer"})
        EXPECT_FALSE(run.output.contains(QLatin1String(sign))) << sign << "\n" << run.output.toStdString();

    QFile memory(QDir(folder).filePath(QStringLiteral("Memory.txt")));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(memory.readAll()).object().value(QStringLiteral("Stk-X")).toDouble(), 12.0);
    QFile settings(QDir(folder).filePath(QStringLiteral("Settings.txt")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(settings.readAll()).object().value(QStringLiteral("SPEAK")).toBool());
    if (GetParam().awaitEngine && !run.output.contains(QLatin1String("SPEAKER speechd")))
        GTEST_SKIP() << "the quit came with nothing said: no speech service here\n" << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitAfterSpeech,
                         ::testing::Values(QuitCase{"ClosingTheWindow", "close", 2500, false},
                                           QuitCase{"QuitSignal", "signal", 2500, false},
                                           // Its speech engine still being made.
                                           QuitCase{"QuitSignalAtOnce", "signal", 0, false},
                                           // While a phrase is said.
                                           QuitCase{"ClosingTheWindowAtAPhrase", "close", 0, true},
                                           QuitCase{"QuitSignalAtAPhrase", "signal", 0, true},
                                           QuitCase{"QuitSignal50msAfterAPhrase", "signal", 50, true},
                                           QuitCase{"QuitSignal150msAfterAPhrase", "signal", 150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
