// Start-up to the first painted window, each run in a fresh process on the
// offscreen platform: the whole calculator (from before the application
// object exists to the first paint of its window) against a plain empty
// window of the default calculator size built the same way. The calculator
// is timed twice: as it usually starts, with the pictures its face showed
// last time in the cache folder, and as it starts the very first time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "app/MainWindow.h"
#include "face/FaceSnapshot.h"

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

void Run(benchmark::State& state, const std::function<void(FirstPaint&)>& start, const std::function<void()>& before = {},
         const std::function<void()>& eachTime = {}) {
    for (auto _ : state) {
        if (eachTime) {
            state.PauseTiming();
            eachTime();
            state.ResumeTiming();
        }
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

void ForgetSnapshot() { std::filesystem::remove(FaceSnapshot::Path().toStdString()); }

// One whole start, untimed, in a child process: the window stays up until
// the work after its first paint is done, which leaves the face's pictures
// in the cache folder.
bool LeaveSnapshot() {
    const pid_t child = ::fork();
    if (child == 0) {
        App::Begin();
        int argc = 1;
        char name[] = "velluna";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        App::Event_Open();
        // Up to ten seconds, for a busy machine.
        for (int i = 0; i < 5000 && !App::StartUpSettled(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::_exit(App::StartUpSettled() ? 0 : 1);
    }
    int status = 1;
    ::waitpid(child, &status, 0);
    return status == 0 && std::filesystem::exists(FaceSnapshot::Path().toStdString());
}

// Every start after the first: the face's pictures from the last start are
// in the cache folder.
void BM_CalculatorFirstPaint(benchmark::State& state) {
    ForgetSnapshot();
    if (!LeaveSnapshot()) {
        state.SkipWithError("no snapshot was written");
        return;
    }
    Run(state, StartCalculator, App::Begin);
}

// A user of the paper tape: the tape pane shown or hidden, with a tape of
// that many rows (none: no tape file).
void PutTape(bool shown, int rows) {
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ZavikSoftware" / "Zavik-T5R Velluna";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::FILE* settings = std::fopen((folder / "Settings.txt").c_str(), "wb");
    std::fprintf(settings, "{\"WTape\":%s,\"TRACE\":true}", shown ? "true" : "false");
    std::fclose(settings);
    std::filesystem::remove(folder / "PaperData.txt", ignored);
    if (rows == 0) return;
    std::FILE* tape = std::fopen((folder / "PaperData.txt").c_str(), "wb");
    for (int i = 0; i < rows; ++i) std::fprintf(tape, i % 2 ? "[ ENTER ]\t %d.00\n" : "%d\t\n", i);
    std::fclose(tape);
}

void BM_CalculatorFirstPaintWithTape(benchmark::State& state) {
    PutTape(state.range(0) != 0, static_cast<int>(state.range(1)));
    ForgetSnapshot();
    if (!LeaveSnapshot()) {
        state.SkipWithError("no snapshot was written");
    } else {
        Run(state, StartCalculator, App::Begin);
    }
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ZavikSoftware", ignored);
}

// The very first start, or the first after the window changed size: the face
// draws every picture itself.
void BM_CalculatorFirstPaintNoSnapshot(benchmark::State& state) { Run(state, StartCalculator, App::Begin, ForgetSnapshot); }

}  // namespace

BENCHMARK(BM_MinimalWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CalculatorFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CalculatorFirstPaintWithTape)
    ->ArgNames({"shown", "rows"})
    ->Args({0, 2000})
    ->Args({1, 0})
    ->Args({1, 2000})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CalculatorFirstPaintNoSnapshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    // Every child starts from this: no screen needed, and no real user's
    // files touched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/velluna-bench-XXXXXX";
    if (::mkdtemp(folder)) {
        setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (std::string(folder) + "/cache").c_str(), 1);
    }
    // The parent finds the snapshot where the children keep it.
    QCoreApplication::setOrganizationName(QStringLiteral("ZavikSoftware"));
    QCoreApplication::setApplicationName(QStringLiteral("Zavik-T5R Velluna"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
