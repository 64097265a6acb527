#include "input/qt/KeyEquivField.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString kReturnLabel = QString::fromUtf8("⮐");

// The return arrow is in none of the fonts we can count on, so it is drawn:
// down from the top right, then left to an arrowhead.
void DrawReturnArrow(QPainter& p, const QRectF& box, const QColor& color) {
    const qreal h = box.height() * 0.62;
    const qreal w = h * 1.1;
    const QRectF glyph(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    const qreal head = h * 0.3;
    const qreal baseY = glyph.bottom() - head;
    QPainterPath stem;
    stem.moveTo(glyph.right() - h * 0.08, glyph.top());
    stem.lineTo(glyph.right() - h * 0.08, baseY);
    stem.lineTo(glyph.left() + head, baseY);
    QPainterPath arrow;
    arrow.moveTo(glyph.left(), baseY);
    arrow.lineTo(glyph.left() + head * 1.2, baseY - head);
    arrow.lineTo(glyph.left() + head * 1.2, baseY + head);
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, std::max<qreal>(1.5, h * 0.16), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(arrow);
    p.restore();
}

}  // namespace

KeyEquivField::KeyEquivField(int64_t index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("efT%1").arg(index));
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // Characters come as plain key events, as in the main window's field.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    setFont(f);
}

void KeyEquivField::setText(const QString& text) {
    selected_ = false;
    if (text == text_) return;
    text_ = text;
    update();
}

void KeyEquivField::selectAll() {
    selected_ = true;
    update();
}

// Tab is a character like any other here.
bool KeyEquivField::focusNextPrevChild(bool) { return false; }

// However the focus came (a click, Tab, Shift+Tab, the window coming back),
// the field looks selected, so the user sees which key the next character
// goes to. The mark is painted only while the field has the focus, so it
// leaves with the focus.
void KeyEquivField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    selectAll();
}

void KeyEquivField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 169));
    const QColor mark = palette().color(QPalette::Active, QPalette::Highlight);
    if (text_.isEmpty()) {
        // With no character to mark, a bar where one would stand still shows
        // which key the next character goes to.
        if (hasFocus()) p.fillRect(QRectF(width() / 2.0 - 1, height() * 0.2, 2, height() * 0.6), mark);
        return;
    }
    QColor ink(1, 1, 1);
    const bool arrow = text_ == kReturnLabel;
    QRectF box = arrow ? QRectF(0, 0, height() * 0.8, height()) : QRectF(fontMetrics().boundingRect(text_));
    box.moveCenter(QRectF(rect()).center());
    if (selected_ && hasFocus()) {
        p.fillRect(box.adjusted(-1, 0, 1, 0).intersected(QRectF(rect())), mark);
        ink = palette().color(QPalette::Active, QPalette::HighlightedText);
    }
    if (arrow) {
        DrawReturnArrow(p, box, ink);
        return;
    }
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

void KeyEquivField::keyPressEvent(QKeyEvent* event) {
    // Taken, whatever it is: nothing typed here reaches the dialog.
    event->accept();
    if (event->isAutoRepeat()) return;
    if (onKeyDown) onKeyDown(*this, *event);
}

void KeyEquivField::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void KeyEquivField::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseDown) onMouseDown(*this);
}
