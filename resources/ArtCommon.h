#pragma once
// What the picture artists share: the display ink, the typeface, and a small
// legend writer that knows superscripts and subscripts ("y^x", "CF_j").

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace Art {

// Display ink: nearly black with a hint of the LCD's green.
inline const QColor kInk(0x1b, 0x1f, 0x17, 240);

// The face's typeface. The face is laid out for Helvetica's letter widths,
// so its texts use a free face with the same widths (Liberation Sans,
// installed with the program's dependencies); DejaVu Sans stands in for it
// where it is missing and for the few symbols it lacks.
QString Family();
QStringList Families();
// That typeface sized in picture units (pixels of the unscaled picture), so
// text never follows the screen's DPI setting.
QFont Font(double unitSize, bool bold);

// `font` with a last family that has the arrows and symbols of the key
// labels ("⮐" for Return), for any text that shows them: help tags, the
// keyboard-equivalents editor.
QFont WithSymbols(QFont font);

// `font` made smaller, when it must be, until `text` fits in `room` pixels
// across; a text that fits keeps its font. For point-sized fonts.
QFont FittedTo(QFont font, const QString& text, double room);

struct LegendStyle {
    double size = 40;  // unit size of the ordinary characters
    QColor color = Qt::white;
    bool bold = true;
    QColor pill = Qt::transparent;  // a highlight behind the text when opaque
};

// Writes a legend centred in `box`; "^c" raises c, "_c" lowers c. A legend
// too wide for its box is narrowed until it fits. Returns the rectangle the
// ink and its pill take.
QRectF DrawLegend(QPainter& p, const QString& markup, const QRectF& box, const LegendStyle& style);

}  // namespace Art
