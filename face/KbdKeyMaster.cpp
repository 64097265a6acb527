#include "face/KbdKeyMaster.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/Calculator.h"
#include "engine/SettingsVars.h"
#include "face/FaceDesign.h"
#include "face/FaceRules.h"
#include "resources/PictureBook.h"

KbdKeyMaster::KbdKeyMaster(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // The widget's own cursor: Qt shows it on entry and puts the arrow back
    // on exit, which is all the finger needs.
    setCursor(Qt::PointingHandCursor);
}

void KbdKeyMaster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    lastPicture_ = FaceRules::KeyPictureFor(Calculator::LastFn, Settings_Vars::bHilight, Settings_Vars::bDelDigit);
    const QRectF source(oX, oY - FaceDesign::kKbdTop, oW, oH);
    // Until the face has made this key's raster (when the calculator is idle
    // after a layout), the key is drawn straight from its vectors.
    const qreal dpr = devicePixelRatioF();
    if (PictureBook::Kept(lastPicture_, source, PictureBook::DevicePixels(size(), dpr), dpr))
        PictureBook::Draw(p, lastPicture_, rect(), source);
    else
        PictureBook::Render(p, lastPicture_, QRectF(rect()), source);
    if (down) {
        // Black at 55 of 255; the corner arcs measure a quarter of the key
        // across and down, taken as the full extents of the corner curves.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 55));
        p.drawRoundedRect(QRectF(rect()), width() * 0.125, height() * 0.125);
    }
}

void KbdKeyMaster::mousePressEvent(QMouseEvent* event) {
    // One press at a time: a second button while the first is held would
    // otherwise press the key twice and release it once.
    if (event->button() != Qt::LeftButton || claimed_) {
        event->accept();
        return;
    }
    claimed_ = onMouseDown ? onMouseDown(*this) : false;
    event->accept();
}

void KbdKeyMaster::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !claimed_) return;
    claimed_ = false;
    // Qt sends the release to the key that took the press, wherever the
    // pointer is now, as the dispatcher expects.
    if (onMouseUp) onMouseUp(*this);
}
