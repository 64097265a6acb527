#pragma once
// How a display text becomes cells: which glyph picture goes where, in design
// units of the display bitmap. The face draws the result; the rules live here
// so that they can be checked without drawing anything.

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace DisplayComposer {

inline constexpr int kCellWidth = 80;
inline constexpr int kCellHeight = 120;
inline constexpr int kCellAdvance = 100;  // a cell and the gap after it
inline constexpr int kSignAdvance = 80;   // a narrow first cell has no gap
inline constexpr int kMarkWidth = 20;
inline constexpr int kMarkHeight = 36;
inline constexpr int kMarkTop = 92;

struct Cell {
    QString picture;  // a named picture, e.g. "d07" or "dpoint"
    QRect rect;       // where it goes in the bitmap, in design units
    bool operator==(const Cell&) const = default;
};

struct Composition {
    int width = 0;   // bitmap width in design units, from the digit count
    int height = 0;  // always 138
    std::vector<Cell> cells;
};

// The picture that draws one character, and whether it is a mark drawn
// between cells (point and comma) rather than a cell of its own.
QString PictureFor(char32_t c);
bool IsMark(char32_t c);

// Lays out a display text for a digit count (already within 10..16). Every
// character gets its cell or mark, also those that fall outside the bitmap:
// the drawing clips them.
Composition Compose(const QString& text, int64_t nDigits);

}  // namespace DisplayComposer
