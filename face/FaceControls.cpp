#include "face/FaceControls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "resources/ArtCommon.h"

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Canvas::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter p(this);
    onPaint(p);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    // Any button: the display's menu opens on a right or middle click too.
    if (onMouseDown) {
        onMouseDown(qRound(event->position().x()), qRound(event->position().y()));
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

custLBL::custLBL(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(1, 1, 1));
    setPalette(pal);
    setAutoFillBackground(false);
}

void custLBL::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setFont(ShownFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

QFont custLBL::ShownFont() const { return Art::FittedTo(font(), text(), width()); }

void custLBL::SetTextSize(float pixels) {
    textSize_ = pixels;
    // A point size chosen so that it comes out as exactly this many pixels
    // on the label's own screen: 13.8 stays 13.8 instead of rounding to 14.
    QFont f;
    f.setFamilies(Art::Families());
    f.setBold(true);
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    f.setPointSizeF(std::max(0.5, static_cast<double>(pixels) * 72.0 / dpi));
    setFont(f);
}
