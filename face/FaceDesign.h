#pragma once
// The face as data: every control's rectangle in design units (the whole pane
// is 2400 x 1400 of them), and the one rule that turns a design value into
// window points. Nothing here knows about widgets, so the numbers can be
// checked on their own.

#include <QRect>
#include <cstdint>

namespace FaceDesign {

struct Rect {
    int64_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

inline constexpr int64_t kPaneW = 2400;
inline constexpr int64_t kPaneH = 1400;
// Where the keyboard begins: keyboard pictures have their row 0 here.
inline constexpr int64_t kKbdTop = 440;

inline constexpr Rect kBackFrame{0, 0, 2400, 440};
inline constexpr Rect kDisplay{90, 120, 1160, 160};
inline constexpr Rect kUndo{90, 295, 90, 50};
inline constexpr Rect kKbdNormal{0, 440, 2400, 960};

// The annunciator labels all stand on one line under the display.
inline constexpr int64_t kLabelTop = 295;
inline constexpr int64_t kLabelHeight = 50;
inline constexpr float kLabelFontSize = 46.0f;

// Labels in the order they are created; a later one lies in front (F over
// the edges of RPN and G, which its box overlaps by 10 units).
enum class Label { Sequence, RPN, Prgm, Pending, Odd, MDY, G, F, Beg, Count };
struct LabelDesign {
    Label id;
    int64_t left;
    int64_t width;
    const char* text;
};
inline constexpr LabelDesign kLabels[] = {
    {Label::Sequence, 860, 160, "STO+_"}, {Label::RPN, 190, 140, "RPN"}, {Label::Prgm, 1090, 160, "PRGM"},
    {Label::Pending, 460, 70, "( )"},     {Label::Odd, 1020, 70, "C"},   {Label::MDY, 700, 160, "M.DY"},
    {Label::G, 380, 70, "G"},             {Label::F, 320, 70, "F"},      {Label::Beg, 530, 160, "BEGIN"},
};

// Key rectangle of a key index 0..38 (row and column from its key code);
// an empty rectangle for any other index.
Rect KeyRect(int64_t keyIndex);

// The window scale as the face may use it: a value from a file or a screen
// computation can be anything, so non-finite or non-positive values give the
// start-up scale and the rest is held within [kMinScale, kMaxScale].
inline constexpr double kDefaultScale = 0.3;
inline constexpr double kMinScale = 0.1;
inline constexpr double kMaxScale = 4.0;
double SaneScale(double s);

// Design value to window points: the product in double precision, truncated
// toward zero (185 x 0.3 = 55.5 gives 55).
int Scaled(int64_t design, double s);
QRect Scaled(const Rect& r, double s);

// Display width in design units for a digit count: the bitmap (sign cell,
// the digits and their gaps) plus the frame margin.
inline constexpr int64_t DisplayDesignWidth(int64_t nDigits) { return 100 * nDigits + 160; }
// Width of the composed display bitmap in design units.
inline constexpr int64_t DisplayBitmapWidth(int64_t nDigits) { return 100 * nDigits + 80; }
inline constexpr int64_t kDisplayBitmapHeight = 138;

// The digit count as the face may use it (10..16 whatever the store holds).
int64_t FaceDigits();

}  // namespace FaceDesign
