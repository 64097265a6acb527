// The paper tape with a long tape: a row printed while 100,000 rows are
// shown (the row alone, and the row with the paint that follows), the
// 100,000-row tape file read into the pane, and the largest tape file read.
// Run by hand: build/gui_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "engine/GlobalVariables.h"
#include "tape/TapeContainer.h"
#include "tape/TapeFile.h"
#include "tape/TapeList.h"

namespace {

constexpr int kLongTape = 100000;

// Rows as the calculator prints them: keys with the display after them.
Tape::Rows LongTape() {
    Tape::Rows rows;
    rows.reserve(kLongTape);
    for (int i = 0; i < kLongTape; ++i) {
        if (i % 3 == 0)
            rows.push_back({QString::number(i), QString()});
        else if (i % 3 == 1)
            rows.push_back({QStringLiteral("[ ENTER ]"), QStringLiteral(" %1.00").arg(i)});
        else
            rows.push_back({QStringLiteral("[ x≷y ]"), QStringLiteral(" -1,234,567.%1").arg(i % 100, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

// The pane as the main window shows it beside a full-size face.
std::unique_ptr<TapeContainer> ShownTape() {
    Global_Variables::colorDsp = Rgb{210, 230, 180};
    Global_Variables::colorFrm = Rgb{150, 150, 150};
    auto tape = std::make_unique<TapeContainer>();
    tape->resize(250, 1400);
    tape->lbList->SetRows(LongTape());
    tape->show();
    QApplication::processEvents();
    return tape;
}

void BM_TapePrintKeyWithLongTape(benchmark::State& state) {
    auto tape = ShownTape();
    for (auto _ : state) tape->PrintKey(QStringLiteral("[ + ]"), QStringLiteral(" 1,234.56"));
    state.counters["rows"] = tape->lbList->RowCount();
}
BENCHMARK(BM_TapePrintKeyWithLongTape)->Unit(benchmark::kMicrosecond);

// What the user waits for: the row and the paint of the list that shows it.
void BM_TapePrintKeyAndPaintWithLongTape(benchmark::State& state) {
    auto tape = ShownTape();
    for (auto _ : state) {
        tape->PrintKey(QStringLiteral("[ + ]"), QStringLiteral(" 1,234.56"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TapePrintKeyAndPaintWithLongTape)->Unit(benchmark::kMicrosecond);

// The open step's work on a 100,000-row file: read, split, into the list,
// and the first paint.
void BM_TapeLoadLongFile(benchmark::State& state) {
    QTemporaryDir folder;
    Global_Variables::AppFolder = folder.path().toStdString();
    {
        QFile file(QDir(folder.path()).filePath(TapeFile::kFileName));
        file.open(QIODevice::WriteOnly);
        file.write(TapeFile::Encode(LongTape()));
    }
    auto tape = ShownTape();
    for (auto _ : state) {
        TapeFile::Loaded loaded = TapeFile::Load();
        tape->lbList->SetRows(std::move(loaded.rows));
        tape->lbList->viewport()->repaint();
    }
    state.counters["rows"] = tape->lbList->RowCount();
}
BENCHMARK(BM_TapeLoadLongFile)->Unit(benchmark::kMillisecond);

// Resident memory of this process, in MiB.
double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

// The open step's work on the largest file the reader takes, of rows as the
// calculator prints them, and what the tape then holds in memory.
void BM_TapeLoadFileAtTheLimit(benchmark::State& state) {
    QTemporaryDir folder;
    Global_Variables::AppFolder = folder.path().toStdString();
    {
        const Tape::Rows some = LongTape();
        QByteArray bytes;
        bytes.reserve(TapeFile::kMaxBytes);
        for (size_t i = 0;; i = (i + 1) % some.size()) {
            const QByteArray line = TapeFile::Encode({some[i]});
            if (bytes.size() + line.size() > TapeFile::kMaxBytes) break;
            bytes += line;
        }
        QFile file(QDir(folder.path()).filePath(TapeFile::kFileName));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    auto tape = ShownTape();
    tape->lbList->DeleteAllRows();
    const double before = ResidentMiB();
    for (auto _ : state) {
        TapeFile::Loaded loaded = TapeFile::Load();
        tape->lbList->SetRows(std::move(loaded.rows));
        tape->lbList->viewport()->repaint();
    }
    state.counters["rows"] = tape->lbList->RowCount();
    state.counters["MiB held"] = ResidentMiB() - before;
}
BENCHMARK(BM_TapeLoadFileAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
