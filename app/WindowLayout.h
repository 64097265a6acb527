#pragma once
// The main window's geometry as plain arithmetic: where the face, the tape
// pane and the memory pane go at a scale, how large the window is, what
// scale a size the user drags the window to stands for, and where the window
// is centred. The window only applies what these return.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace WindowLayout {

// The panes that do not scale.
inline constexpr int kTapeWidth = 250;
inline constexpr int kMemoryHeight = 300;
inline constexpr double kMinScale = 0.25;
inline constexpr double kMaxScale = 1.0;

struct Layout {
    QRect face;
    std::optional<QRect> tape;    // nothing: the pane is hidden and not moved
    std::optional<QRect> memory;
    QSize window;
};

// The face is trunc(2400 s) x trunc(1400 s), no smaller than 600 x 340; the
// tape runs down the right side, the memory pane lies below the face (below
// both panes when the face is at its narrowest).
Layout ForScale(double scale, bool tapeShown, bool memoryShown);

// The scale clamped to 0.25..1 (anything not finite counts as the smallest).
double Clamp(double scale);

// The scale a window of this size stands for: the shown panes are taken off
// first, then the narrower of the face's two proportions decides (the height
// when the face is exactly 12:7 or wider), clamped to 0.25..1.
double ScaleForSize(QSize window, bool tapeShown, bool memoryShown);

// The top-left corner that centres a face of this size in the available
// area, with the area's own left and top taken off its width and height.
QPoint Centred(const QRect& available, QSize face);

}  // namespace WindowLayout
