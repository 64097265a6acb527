// How long the face takes to paint: the whole face into an image at full
// scale (2400 x 1400), one key, and the display, off the screen and on the
// (offscreen) screen. Run by hand: build/gui_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "app/RunScope.h"
#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"

namespace {

std::unique_ptr<CalcContainer> FaceAt(double scale) {
    Settings_Vars::InitSettings();
    Calculator::ResetProcessState();
    Calculator::InitMemory();
    Calculator::EndOfEditing();
    auto face = std::make_unique<CalcContainer>();
    face->InstallPort();
    Global_Variables::scrScale = scale;
    face->resize(static_cast<int>(2400 * scale), static_cast<int>(1400 * scale));
    face->UpdateLayout();
    Calculator::bUndo = true;
    face->UpdateDisplay();
    face->DspNumber(QStringLiteral(" 1,234.50   "));
    return face;
}

void BM_WholeFaceToImage(benchmark::State& state) {
    auto face = FaceAt(1.0);
    QImage image(face->size(), QImage::Format_ARGB32_Premultiplied);
    face->render(&image);  // first paint outside the measurement
    for (auto _ : state) {
        face->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WholeFaceToImage)->Unit(benchmark::kMillisecond);

void BM_OneKeyToImage(benchmark::State& state) {
    auto face = FaceAt(1.0);
    KbdKeyMaster* key = face->Key(13);
    key->down = true;
    QImage image(key->size(), QImage::Format_ARGB32_Premultiplied);
    key->render(&image);
    for (auto _ : state) {
        key->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_OneKeyToImage)->Unit(benchmark::kMicrosecond);

void BM_DisplayToImage(benchmark::State& state) {
    auto face = FaceAt(1.0);
    QImage image(face->Display->size(), QImage::Format_ARGB32_Premultiplied);
    face->Display->render(&image);
    for (auto _ : state) {
        face->Display->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DisplayToImage)->Unit(benchmark::kMicrosecond);

// A new display text: composing the cells and drawing them at the display's
// size, then painting the display.
void BM_DspNumberAndPaint(benchmark::State& state) {
    auto face = FaceAt(1.0);
    QImage image(face->Display->size(), QImage::Format_ARGB32_Premultiplied);
    const QString texts[] = {QStringLiteral(" 1,234.50   "), QStringLiteral("-9.876543210"), QStringLiteral("  RUNNIN9  ")};
    size_t i = 0;
    for (auto _ : state) {
        face->DspNumber(texts[i++ % 3]);
        face->Display->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DspNumberAndPaint)->Unit(benchmark::kMicrosecond);

// The pressed key as the dispatcher has it painted: at once, on the screen.
void BM_KeyRepaintOnScreen(benchmark::State& state) {
    auto face = FaceAt(1.0);
    face->show();
    QApplication::processEvents();
    KbdKeyMaster* key = face->Key(13);
    bool down = false;
    for (auto _ : state) {
        down = !down;
        key->down = down;
        face->RedrawKey(13);
    }
}
BENCHMARK(BM_KeyRepaintOnScreen)->Unit(benchmark::kMicrosecond);

// The release: the keyboard and its 39 keys painted again on the screen.
void BM_KeyboardRepaintOnScreen(benchmark::State& state) {
    auto face = FaceAt(1.0);
    face->show();
    QApplication::processEvents();
    for (auto _ : state) face->RedrawKeyboard();
}
BENCHMARK(BM_KeyboardRepaintOnScreen)->Unit(benchmark::kMillisecond);

// A layout at a new scale, with the rasters of the keyboard made for it.
void BM_LayoutAtNewScale(benchmark::State& state) {
    auto face = FaceAt(0.3);
    double scales[] = {0.3, 0.35};
    size_t i = 0;
    for (auto _ : state) {
        ++i;
        Global_Variables::scrScale = scales[i % 2] + 0.0001 * static_cast<double>(i);
        face->UpdateLayout();
    }
}
BENCHMARK(BM_LayoutAtNewScale)->Unit(benchmark::kMillisecond);

// Start-up's share: a new pane (at design size) and its first layout.
void BM_NewPaneAndFirstLayout(benchmark::State& state) {
    Settings_Vars::InitSettings();
    Calculator::ResetProcessState();
    Calculator::InitMemory();
    Calculator::EndOfEditing();
    double scale = 0.3;
    for (auto _ : state) {
        CalcContainer face;
        // A scale of its own each time, so no kept raster helps.
        scale += 0.0001;
        Global_Variables::scrScale = scale;
        face.UpdateLayout();
        face.UpdateDisplay();
    }
}
BENCHMARK(BM_NewPaneAndFirstLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App::RunScope scope;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
