#include "tape/buToolMaster.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "engine/GlobalMethods.h"
#include "face/FaceControls.h"
#include "resources/PictureBook.h"

buToolMaster::buToolMaster(QWidget* parent) : QWidget(parent) {
    resize(kDesignW, kDesignH);
    setAttribute(Qt::WA_NoSystemBackground);
    canvas_ = new Canvas(this);
    canvas_->setGeometry(0, 0, kDesignW, kDesignH);
    // The canvas only paints; presses over it belong to the button.
    canvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas_->onPaint = [this](QPainter& g) { buCanvas_Paint(g); };
    // The widget's own cursor: Qt shows the finger while the mouse is over
    // the button and the arrow again once it has left.
    setCursor(Qt::PointingHandCursor);
}

void buToolMaster::Redraw() { canvas_->repaint(); }

void buToolMaster::Event_Open() {
    if (opened_) return;
    opened_ = true;
    if (onOpen) onOpen(*this);
}

void buToolMaster::Event_MouseExit() {
    down = false;
    Redraw();
}

void buToolMaster::Event_MouseUp(int, int) {
    Global_Methods::PlaySound(1);
    down = false;
    Redraw();
}

void buToolMaster::buCanvas_Paint(QPainter& g) {
    const int W = canvas_->width(), H = canvas_->height();
    g.fillRect(QRect(0, 0, W, H), frameColor);

    const QString& picture = bSelect ? pSelected : pNormal;
    const QString& title = bSelect ? TitleSelected : TitleNormal;
    const QColor& titleColor = bSelect ? TitleColorSelected : TitleColorNormal;

    // The picture is three columns, each 20 x 60, drawn at half size.
    PictureBook::Draw(g, picture, QRect(0, 0, 10, 30), QRectF(0, 0, 20, 60));
    PictureBook::Draw(g, picture, QRect(W - 10, 0, 10, 30), QRectF(40, 0, 20, 60));
    PictureBook::Draw(g, picture, QRect(10, 0, W - 20, 30), QRectF(20, 0, 20, 60));

    if (!title.isEmpty()) {
        g.setFont(font());
        g.setPen(titleColor);
        const int tw = static_cast<int>(std::trunc(g.fontMetrics().horizontalAdvance(title)));
        const int x = static_cast<int>(std::trunc((W - tw) / 2.0));
        const int y = static_cast<int>(std::trunc(H * 0.6));
        g.drawText(QPoint(x, y), title);
    }

    if (down && isEnabled()) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        // Black of opacity 105 of 255; corner arcs 10 across and down.
        g.setBrush(QColor(0, 0, 0, 105));
        g.drawRoundedRect(QRectF(0, 0, W, H), 5, 5);
    }
}

void buToolMaster::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || claimed_) return;
    const QPoint at = event->position().toPoint();
    claimed_ = onMouseDown ? onMouseDown(*this, at.x(), at.y()) : false;
}

// Qt keeps the pointer's enter and leave back while a button is held: leaving
// a pressed button is seen here instead.
void buToolMaster::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (down && !rect().contains(event->position().toPoint())) Event_MouseExit();
}

void buToolMaster::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !claimed_) return;
    claimed_ = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void buToolMaster::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Event_MouseExit();
}

void buToolMaster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    canvas_->setGeometry(rect());
}
