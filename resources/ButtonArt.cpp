// Faces of the paper tape's tool buttons, 60 x 60. A button is drawn from
// three slices of it (20 units left, 20 right, the middle 20 stretched), so
// the round ends stay inside the outer slices and the middle changes only
// from top to bottom.

#include <QLinearGradient>
#include <QPainter>

#include "resources/PictureBook.h"

namespace {

PictureBook::Artist Button(QColor top, QColor bottom, QColor rim) {
    return [top, bottom, rim](QPainter& p, const QRectF&) {
        const QRectF face(1, 1, 58, 58);
        QLinearGradient fill(0, 1, 0, 59);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setPen(QPen(rim, 2.0));
        p.setBrush(fill);
        p.drawRoundedRect(face, 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(6, 4, 48, 10), 5, 5);
    };
}

}  // namespace

namespace PictureArt {

void AddButtons(std::function<void(const QString&, QSize, PictureBook::Artist)> add) {
    add(QStringLiteral("buBlack"), QSize(60, 60), Button(QColor(0x4a, 0x4a, 0x4e), QColor(0x16, 0x16, 0x18), QColor(0x08, 0x08, 0x09)));
    add(QStringLiteral("buGreen"), QSize(60, 60), Button(QColor(0x6c, 0xd6, 0x6c), QColor(0x1e, 0x7a, 0x26), QColor(0x0d, 0x3d, 0x12)));
}

}  // namespace PictureArt
