/*
 * Turns a scale into window geometry and back, as pure functions with no shared state. ForScale
 * gives the face rectangle, the optional tape and memory rectangles and the window size.
 * ScaleForSize maps a dragged window size back to a clamped scale. MaximumFor, Increased and
 * Decreased bound the View menu's changes by LargestFitting, and Centred and CentredWindow place
 * the result.
 */
#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace WindowLayout {

Layout ForScale(double s, bool tapeShown, bool memoryShown, int top) {
    // A scale that is not finite would give no size at all.
    if (!std::isfinite(s)) s = kMinScale;
    // Example: s = 0.3 gives 720 x 420, and s = 0.2 gives 480 x 280, raised to 600 x 340. The 1e4
    // cap keeps huge scales inside an int.
    const int w = static_cast<int>(std::trunc(std::max(600.0, std::min(1.0e4, 2400 * s))));
    const int h = static_cast<int>(std::trunc(std::max(340.0, std::min(1.0e4, 1400 * s))));
    Layout out;
    out.face = QRect(0, 0, w, h);
    out.window = QSize(w, h);
    if (tapeShown && memoryShown) {
        // At s = 0.25 the face is exactly 600 wide, so this test fails and the memory pane widens
        // to 850 beneath the tape too.
        if (w > 600) {
            out.tape = QRect(w, 0, kTapeWidth, h + kMemoryHeight);
            out.memory = QRect(0, h, w, kMemoryHeight);
        } else {
            out.tape = QRect(w, 0, kTapeWidth, h);
            out.memory = QRect(0, h, w + kTapeWidth, kMemoryHeight);
        }
        out.window = QSize(w + kTapeWidth, h + kMemoryHeight);
    } else if (tapeShown) {
        out.tape = QRect(w, 0, kTapeWidth, h);
        out.window = QSize(w + kTapeWidth, h);
    } else if (memoryShown) {
        out.memory = QRect(0, h, w, kMemoryHeight);
        out.window = QSize(w, h + kMemoryHeight);
    }
    // Panes are laid out with the face at the origin first, then everything shifts down together,
    // and only the window's height grows by top.
    out.face.translate(0, top);
    if (out.tape) out.tape->translate(0, top);
    if (out.memory) out.memory->translate(0, top);
    out.window.rheight() += top;
    return out;
}

double Clamp(double s) {
    if (!std::isfinite(s)) return kMinScale;
    return std::min(std::max(kMinScale, s), kMaxScale);
}

double ScaleForSize(QSize window, bool tapeShown, bool memoryShown, int top) {
    const double w = window.width() - (tapeShown ? kTapeWidth : 0);
    const double h = window.height() - top - (memoryShown ? kMemoryHeight : 0);
    // A window no bigger than its panes and menu bar leaves nothing for the face, so it falls back
    // to the smallest scale.
    if (w <= 0 || h <= 0) return kMinScale;
    // 12/7 is 2400/1400. Example: 1200 x 1000 with no panes gives a ratio of 1.2, which is
    // narrower, so the scale is 1200 / 2400 = 0.5.
    const double s = w / h < 12.0 / 7.0 ? w / 2400 : h / 1400;
    return Clamp(s);
}

QPoint Centred(const QRect& available, QSize face) {
    const int sw = available.width() - available.x();
    const int sh = available.height() - available.y();
    const int left = static_cast<int>(std::trunc(available.x() + (sw - face.width()) / 2.0));
    const int top = static_cast<int>(std::trunc(available.y() + (sh - face.height()) / 2.0));
    return {left, top};
}

QPoint CentredWindow(const QRect& available, QSize window) {
    const int left = static_cast<int>(std::trunc(available.x() + (available.width() - window.width()) / 2.0));
    const int top = static_cast<int>(std::trunc(available.y() + (available.height() - window.height()) / 2.0));
    return {left, top};
}

double LargestFitting(bool tapeShown, bool memoryShown) {
    // Both panes shown: min(4550 / 2400, 2400 / 1400) = 1.714, which is above kMaxScale because
    // nothing here clamps it.
    const double w = (kMaxWidth - (tapeShown ? kTapeWidth : 0)) / 2400.0;
    const double h = (kMaxHeight - (memoryShown ? kMemoryHeight : 0)) / 1400.0;
    return std::min(w, h);
}

double MaximumFor(const QRect& available, bool tapeShown, bool memoryShown, int top) {
    const double w = available.width() - (tapeShown ? kTapeAllowance : 0);
    const double h = available.height() - top - (memoryShown ? kMemoryAllowance : 0);
    // Example: 1920 x 1080, top 20, both panes: min(1670 / 2400, 740 / 1400) = 0.529.
    return std::min(std::min(w / 2400, h / 1400), LargestFitting(tapeShown, memoryShown));
}

double Increased(double s, bool tapeShown, bool memoryShown) {
    const double most = LargestFitting(tapeShown, memoryShown);
    // A NaN or an s already at or above the limit is returned unchanged, so a step up never lowers
    // the scale.
    if (!(s < most)) return s;
    return std::min(s + kSizeStep, most);
}

double Decreased(double s) { return std::max(s - kSizeStep, kMinimumSize); }

}  // namespace WindowLayout
