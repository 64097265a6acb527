// Start-up to the first painted window, each run in a fresh process on the
// offscreen platform: the whole calculator (from before the application
// object exists to the first paint of its window) against a plain empty
// window of the default calculator size built the same way.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "app/MainWindow.h"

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
// first instruction to the end of its first paint.
double TimeInChild(const std::function<void(FirstPaint&)>& start) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const Clock::time_point begun = Clock::now();
        int argc = 1;
        char name[] = "velluna";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        FirstPaint watch;
        app.installEventFilter(&watch);
        start(watch);
        app.exec();
        const double seconds = std::chrono::duration<double>(watch.painted - begun).count();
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

void Run(benchmark::State& state, const std::function<void(FirstPaint&)>& start) {
    for (auto _ : state) {
        const double seconds = TimeInChild(start);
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

void BM_CalculatorFirstPaint(benchmark::State& state) {
    Run(state, [](FirstPaint& watch) {
        QApplication::setOrganizationName(QStringLiteral("ZavikSoftware"));
        QApplication::setApplicationName(QStringLiteral("Zavik-T5R Velluna"));
        watch.ofInterest = [](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            return w && w->window()->objectName() == QLatin1String("MainWindow");
        };
        App::Event_Open();
    });
}

}  // namespace

BENCHMARK(BM_MinimalWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CalculatorFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    // Every child starts from this: no screen needed, and no real user's
    // files touched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/velluna-bench-XXXXXX";
    if (::mkdtemp(folder)) setenv("XDG_DATA_HOME", folder, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
