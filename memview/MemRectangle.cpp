/*
 * Fills the whole widget with FillColor, then draws a one-pixel black outline just inside its
 * edges.
 */
#include "memview/MemRectangle.h"

#include <QPainter>

MemRectangle::MemRectangle(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void MemRectangle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), FillColor);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
