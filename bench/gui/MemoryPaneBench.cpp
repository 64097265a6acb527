// The memory pane's refresh after a key: every list full and every value
// changed, nothing changed, and a key press end to end (dispatcher, face,
// pane, painting on the offscreen screen) with the pane shown. Run by hand:
// build/gui_bench --benchmark_filter=Memory.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/core/Dispatcher.h"
#include "memview/MemoryContainer.h"

namespace {

namespace C = Calculator;

// A face and an open pane side by side in one window, as the main window
// holds them, the pane refreshed by the face.
struct Window {
    QWidget top;
    CalcContainer* face = new CalcContainer(&top);
    MemoryContainer* pane = new MemoryContainer();

    Window() {
        Settings_Vars::InitSettings();
        C::ResetProcessState();
        C::InitMemory();
        C::EndOfEditing();
        Global_Variables::bWinMem = true;
        Global_Variables::colorBkgnd = {70, 70, 70};
        face->InstallPort();
        Global_Variables::scrScale = 0.5;
        face->setGeometry(0, 0, 1200, 700);
        face->UpdateLayout();
        pane->setParent(&top);
        pane->Event_Open();
        pane->setGeometry(0, 700, 1200, 300);
        pane->UpdLayout();
        pane->show();
        face->SetMemoryRefresh([this] { pane->UpdValues(); });
        top.resize(1200, 1000);
    }
};

// Every list full: a program in every line, registers and counts set. The
// two states differ in every value and every line.
void Fill(int k) {
    const char* codes[] = {"44|40|3", "43|33|005", "25", "45|12", "1", "40", "43|26", "42|11"};
    for (size_t j = 1; j < C::kProgramLines; ++j) C::PrgLst[j] = codes[(j + size_t(k)) % 8];
    for (size_t i = 0; i < C::kRegisters; ++i) {
        C::StoReg[i] = 1000.25 * double(i + 1) + k;
        C::Nj[i] = int64_t(i) + k;
    }
    for (size_t s = 0; s < C::kStackSize; ++s) C::Stk[s] = 12.5 * double(s + 1) + k;
    C::Fin->N = 360 + k;
    C::Fin->xI = 0.5 + k;
    C::Fin->PV = 200000 + k;
    C::Fin->PMT = -1199.1 + k;
    C::Fin->FV = k;
}

void BM_MemoryRefreshAllChanged(benchmark::State& state) {
    Window w;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(++k % 2);
        state.ResumeTiming();
        w.pane->UpdValues();
    }
}
BENCHMARK(BM_MemoryRefreshAllChanged)->Unit(benchmark::kMicrosecond);

void BM_MemoryRefreshUnchanged(benchmark::State& state) {
    Window w;
    Fill(1);
    w.pane->UpdValues();
    for (auto _ : state) w.pane->UpdValues();
}
BENCHMARK(BM_MemoryRefreshUnchanged)->Unit(benchmark::kMicrosecond);

// A digit key, pressed and released through the dispatcher, then the event
// loop until the window is painted; with the pane shown (1) and, for
// comparison, hidden (0).
void BM_MemoryKeyPressWithPaneShown(benchmark::State& state) {
    Window w;
    Fill(1);
    Global_Variables::bWinMem = state.range(0) != 0;
    w.pane->setVisible(Global_Variables::bWinMem);
    w.top.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        Dispatcher::kbdDown(7);
        Dispatcher::kbdUp(7);
        QApplication::processEvents();
        if (++n == 8) {
            C::bEdit = false;
            n = 0;
        }
    }
}
BENCHMARK(BM_MemoryKeyPressWithPaneShown)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
