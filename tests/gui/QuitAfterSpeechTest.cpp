// Quitting after the calculator has spoken: speech engines hold on to the
// sound system and to threads of their own, and the run must let them go
// before the application object does, or the process dies at its very end
// after the files were saved. The calculator's own run, in a child process,
// typed at and quit as a user would.

#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <csignal>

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

// Types 12, the space bar (which speaks X) and ENTER into the running
// calculator, waits as long as the parent says (long enough for the speech
// to end, or not), then quits the way the parent asked: by closing the
// window or by a quit signal.
TEST(InChild, DISABLED_SpeakThenQuit) {
    UseParentsDataFolder();
    const bool bySignal = qgetenv(kQuitBy) == "signal";
    const int afterMs = qEnvironmentVariableIntValue(kQuitAfterMs);
    QTimer::singleShot(0, [bySignal, afterMs] {
        MainWindow* window = MainWindow::instance();
        QTest::keyClicks(window->efKeyInput, QStringLiteral("12 \r"));
        QTimer::singleShot(afterMs, [window, bySignal] {
            const Speaker* speaker = CalcContainer::getInstance()->port().SpeakerInUse();
            const SpeechEngine* engine = speaker ? speaker->Engine() : nullptr;
            std::printf("SPEAKER %s\n", speaker ? (engine ? qPrintable(engine->Name()) : "none") : "never made");
            std::fflush(stdout);
            if (bySignal)
                ::raise(SIGTERM);
            else
                window->close();
        });
    });
    int result = -1;
    ReportMessages(AnsweringMessages([&] { result = App::Run(); }));
    ReportRunResult(result);
}

struct QuitCase {
    const char* name;
    const char* by;
    int afterMs;  // from the last key to the quit
};

class QuitAfterSpeech : public DataFolderTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAfterSpeech, EndsWithStatusZeroAndTheFilesSaved) {
    Put("Settings.txt", R"({"SPEAK":true})");
    qputenv(kQuitBy, GetParam().by);
    qputenv(kQuitAfterMs, QByteArray::number(GetParam().afterMs));
    const ChildRun run = RunInChild("SpeakThenQuit", data.path());
    qunsetenv(kQuitBy);
    qunsetenv(kQuitAfterMs);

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
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitAfterSpeech,
                         ::testing::Values(QuitCase{"ClosingTheWindow", "close", 2500},
                                           QuitCase{"QuitSignal", "signal", 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
