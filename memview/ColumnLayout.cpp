/*
 * Computes where each memory-pane control goes for a given width. Both side columns get the same
 * truncated share and the middle column gets the remainder. At 849, for example, 849·290/850 ≈
 * 289.66 truncates to 289, so the middle column is 849 − 578 = 271 wide.
 */
#include "memview/ColumnLayout.h"

#include <algorithm>
#include <cmath>

namespace MemLayout {

Places ForWidth(int w) {
    w = std::max(0, w);
    const int p = static_cast<int>(std::trunc(w * static_cast<double>(kSideColumn) / kDesignWidth));
    const int middle = w - 2 * p;  // takes what the truncation leaves over
    // Removes 10 from each side of a column, clamping at zero.
    auto inset = [](int width) { return std::max(0, width - 20); };

    Places out;
    out.bckPrg = QRect(0, 0, p, 300);
    out.bckReg = QRect(w - p, 0, p, 300);
    out.bckStkFin = QRect(p, 0, middle, 300);
    out.stxPrgMem = QRect(10, 0, inset(p), 20);
    out.lbPrg = QRect(10, 20, inset(p), 270);
    const int mid = p + 10;
    out.stxStack = QRect(mid, 0, inset(middle), 20);
    out.lbStk = QRect(mid, 20, inset(middle), 125);
    out.stxFinancial = QRect(mid, 145, inset(middle), 20);
    out.lbFin = QRect(mid, 165, inset(middle), 125);
    out.stxStoRegs = QRect(w - p + 10, 0, inset(p), 20);
    out.lbReg = QRect(w - p + 10, 20, inset(p), 270);
    return out;
}

}  // namespace MemLayout
