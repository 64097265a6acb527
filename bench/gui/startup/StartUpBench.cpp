// Start-up to the first painted window, each run in a fresh process on the
// offscreen platform: the whole calculator (from before the application
// object exists to the first paint of its window) against two windows of the
// default calculator size built the same way. The reference is the one that
// shows a line of text in the face's typeface: every real window pays for
// reading the system's fonts, and the calculator is measured against that.
// The empty window shows what Qt costs without any text. After the runs the
// calculator's median is given as a multiple of the reference's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/RunScope.h"
#include "resources/ArtCommon.h"
#include "tape/TapeFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the event loop just after the first paint of any widget of `window`'s
// kind: the paint pass in progress finishes first.
class FirstPaint : public QObject {
public:
    std::function<bool(QObject*)> ofInterest;
    Clock::time_point painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && ofInterest(watched)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [this] {
                painted = Clock::now();
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

// Runs `start` in a child process and returns the seconds from the child's
// first instruction to the end of its first paint. `before` runs first, where
// a program's main runs what comes before its application object; `after`
// runs once the time is taken.
double TimeInChild(const std::function<void(FirstPaint&)>& start, const std::function<void()>& before = {},
                   const std::function<void()>& after = {}) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const Clock::time_point begun = Clock::now();
        if (before) before();
        int argc = 1;
        char name[] = "velluna";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        App::RunScope scope;
        FirstPaint watch;
        app.installEventFilter(&watch);
        start(watch);
        app.exec();
        const double seconds = std::chrono::duration<double>(watch.painted - begun).count();
        if (after) after();
        [[maybe_unused]] auto written = ::write(ends[1], &seconds, sizeof seconds);
        ::_exit(0);
    }
    ::close(ends[1]);
    double seconds = -1;
    if (::read(ends[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return seconds;
}

void Run(benchmark::State& state, const std::function<void(FirstPaint&)>& start, const std::function<void()>& before = {}) {
    for (auto _ : state) {
        const double seconds = TimeInChild(start, before);
        if (seconds < 0) {
            state.SkipWithError("the child process did not report");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_MinimalWindowFirstPaint(benchmark::State& state) {
    Run(state, [](FirstPaint& watch) {
        auto* window = new QWidget;
        watch.ofInterest = [window](QObject* o) { return o == window; };
        window->resize(720, 420);
        window->show();
    });
}

// The reference: a label of the same size with one line of text in the
// face's typeface at the annunciators' size.
void BM_TextWindowFirstPaint(benchmark::State& state) {
    Run(state, [](FirstPaint& watch) {
        auto* window = new QLabel(QStringLiteral("RPN  END  M.DY  STO+_"));
        watch.ofInterest = [window](QObject* o) { return o == window; };
        QFont font;
        font.setFamilies(Art::Families());
        font.setBold(true);
        font.setPixelSize(14);
        window->setFont(font);
        window->resize(720, 420);
        window->show();
    });
}

// The calculator's start as its main makes it.
void StartCalculator(FirstPaint& watch) {
    QApplication::setOrganizationName(QStringLiteral("ZavikSoftware"));
    QApplication::setApplicationName(QStringLiteral("Zavik-T5R Velluna"));
    watch.ofInterest = [](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        return w && w->window()->objectName() == QLatin1String("MainWindow");
    };
    App::Event_Open();
}

void BM_CalculatorFirstPaint(benchmark::State& state) { Run(state, StartCalculator, App::Begin); }

// The calculator's data folder in the benchmark's own data home.
std::filesystem::path DataFolder() {
    return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ZavikSoftware" / "Zavik-T5R Velluna";
}

// Starts the calculator's runs from a settings file holding `json`, and takes
// the data folder away after them.
void RunWithSettings(benchmark::State& state, const char* json) {
    std::error_code ignored;
    std::filesystem::create_directories(DataFolder(), ignored);
    std::FILE* settings = std::fopen((DataFolder() / "Settings.txt").c_str(), "wb");
    std::fputs(json, settings);
    std::fclose(settings);
    Run(state, StartCalculator, App::Begin);
    std::filesystem::remove_all(DataFolder().parent_path(), ignored);
}

// A tape file of that many rows (none: no tape file; -1: as many as the
// largest tape file read holds).
void PutTape(int rows) {
    std::error_code ignored;
    std::filesystem::create_directories(DataFolder(), ignored);
    std::filesystem::remove(DataFolder() / "PaperData.txt", ignored);
    if (rows == 0) return;
    std::FILE* tape = std::fopen((DataFolder() / "PaperData.txt").c_str(), "wb");
    qint64 bytes = 0;
    for (int i = 0; rows < 0 || i < rows; ++i) {
        char line[40];
        const int length = std::snprintf(line, sizeof line, i % 2 ? "[ ENTER ]\t %d.00\n" : "%d\t\n", i);
        if (bytes + length > TapeFile::kMaxBytes) break;
        std::fwrite(line, 1, static_cast<size_t>(length), tape);
        bytes += length;
    }
    std::fclose(tape);
}

// A user of the paper tape: the tape pane shown or hidden, with a tape of
// that many rows.
void BM_CalculatorFirstPaintWithTape(benchmark::State& state) {
    PutTape(static_cast<int>(state.range(1)));
    RunWithSettings(state, state.range(0) ? R"({"WTape":true,"TRACE":true})" : R"({"WTape":false,"TRACE":true})");
}

// Sounds and spoken feedback off and on, side by side: with them on, the
// sound server's connection is opened and the speech service connected once
// the window is up, and the first paint must not wait for either.
void BM_CalculatorFirstPaintSpeaking(benchmark::State& state) {
    RunWithSettings(state, state.range(0) ? R"({"SPEAK":true,"BCLK":true,"BEFX":true})"
                                          : R"({"SPEAK":false,"BCLK":false,"BEFX":false})");
}

// Prints the calculator's median start as a multiple of the reference's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto calc = medians_.find("BM_CalculatorFirstPaint"), text = medians_.find("BM_TextWindowFirstPaint");
        if (calc != medians_.end() && text != medians_.end() && text->second > 0)
            std::printf("Calculator's first paint: %.2f x the text window's (medians %.1f ms and %.1f ms)\n",
                        calc->second / text->second, calc->second, text->second);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

// Five times twenty starts each; the medians are compared.
#define STARTS(fn) \
    BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)
STARTS(BM_MinimalWindowFirstPaint);
STARTS(BM_TextWindowFirstPaint);
STARTS(BM_CalculatorFirstPaint);
BENCHMARK(BM_CalculatorFirstPaintWithTape)
    ->ArgNames({"shown", "rows"})
    ->Args({0, 2000})
    ->Args({1, 0})
    ->Args({1, 2000})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CalculatorFirstPaintSpeaking)
    ->ArgName("heard")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CalculatorFirstPaintWithTape)
    ->ArgNames({"shown", "rows"})
    ->Args({1, -1})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Every child starts from this: no screen needed, and no real user's
    // files touched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/velluna-bench-XXXXXX";
    if (::mkdtemp(folder)) {
        setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (std::string(folder) + "/cache").c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
