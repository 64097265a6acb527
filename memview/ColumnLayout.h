#pragma once
// Where the memory pane's eleven controls go for the width the main window
// gives it: the program and register columns each take 290/850 of the width
// (truncated), the stack and financial column in the middle takes the rest,
// and captions and lists sit 10 in from their column's sides. Heights and
// tops never change.

#include <QRect>

namespace MemLayout {

inline constexpr int kDesignWidth = 850;
inline constexpr int kSideColumn = 290;

struct Places {
    QRect bckPrg, bckReg, bckStkFin;
    QRect stxPrgMem, lbPrg;
    QRect stxStack, lbStk, stxFinancial, lbFin;
    QRect stxStoRegs, lbReg;
};

// A width too small for the insets gives zero widths, never negative ones.
Places ForWidth(int width);

}  // namespace MemLayout
