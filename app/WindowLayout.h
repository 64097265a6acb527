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
// The window's largest size without its menu bar: the face with its shown
// panes must fit in it.
inline constexpr int kMaxWidth = 4800;
inline constexpr int kMaxHeight = 2700;

// The View menu's sizes and steps.
inline constexpr double kMinimumSize = 0.25;
inline constexpr double kMediumSize = 0.4;
inline constexpr double kLargeSize = 0.5;
inline constexpr double kSizeStep = 0.05;
// What Maximum Size leaves beside the face for a shown tape pane and below
// it for a shown memory pane.
inline constexpr int kTapeAllowance = 250;
inline constexpr int kMemoryAllowance = 320;

struct Layout {
    QRect face;
    std::optional<QRect> tape;    // nothing: the pane is hidden and not moved
    std::optional<QRect> memory;
    QSize window;
};

// The face is trunc(2400 s) x trunc(1400 s), no smaller than 600 x 340; the
// tape runs down the right side, the memory pane lies below the face (below
// both panes when the face is at its narrowest). Everything sits `top`
// points down, below the menu bar, which the window's height includes.
Layout ForScale(double scale, bool tapeShown, bool memoryShown, int top = 0);

// The scale clamped to 0.25..1 (anything not finite counts as the smallest).
double Clamp(double scale);

// The scale a window of this size stands for: the shown panes are taken off
// first, then the narrower of the face's two proportions decides (the height
// when the face is exactly 12:7 or wider), clamped to 0.25..1.
double ScaleForSize(QSize window, bool tapeShown, bool memoryShown, int top = 0);

// The top-left corner that centres a face of this size in the available
// area, with the area's own left and top taken off its width and height (the
// window's first placing).
QPoint Centred(const QRect& available, QSize face);

// The top-left corner that centres the whole window in the available area
// (the View menu's sizes): left + (width - window width) / 2, likewise for
// the top, truncated toward zero.
QPoint CentredWindow(const QRect& available, QSize window);

// The largest scale at which the face and its shown panes still fit in the
// window's largest size.
double LargestFitting(bool tapeShown, bool memoryShown);
// Maximum Size: the scale that fits the available area, with room for the
// shown panes and for a menu bar `top` points high above the face; never
// larger than LargestFitting, and not raised to 0.25.
double MaximumFor(const QRect& available, bool tapeShown, bool memoryShown, int top = 0);
// Increase Size and Decrease Size: one step up (no further than
// LargestFitting, and never down) or one step down (not below 0.25).
double Increased(double scale, bool tapeShown, bool memoryShown);
double Decreased(double scale);

}  // namespace WindowLayout
