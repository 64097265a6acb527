/*
 * Installs a proxy style whose one change is the menu bar's overflow-button icon: standardIcon
 * hands out a QIcon built on LaterIcon, which asks the base style for the real icon only when it
 * is first painted, sized or listed, and keeps that icon from then on. Every other icon and all
 * drawing pass to the base style unchanged.
 */
#include "app/AppStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// The base style's icon, fetched when first drawn or measured.
class LaterIcon : public QIconEngine {
public:
    LaterIcon(QStyle* base, QStyle::StandardPixmap which) : base_(base), which_(which) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size is divided by the scale before it is handed on together with that scale: 32x32
        // at scale 2 asks for 16x16 at ratio 2.
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // The style's icons are never empty: saying so does not fetch it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("AppStyleLaterIcon"); }
    // A copy takes this engine's fetch state and icon, so a clone made after the first fetch does
    // not fetch again.
    QIconEngine* clone() const override { return new LaterIcon(*this); }

private:
    const QIcon& Icon() {
        if (!fetched_) {
            fetched_ = true;
            // The QPointer turns null if the base style is destroyed; the icon then stays empty,
            // and since fetched_ is already set it is not asked for again.
            if (base_) icon_ = base_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> base_;
    QStyle::StandardPixmap which_;
    bool fetched_ = false;
    QIcon icon_;
};

}  // namespace

void AppStyle::Install() {
    // Asking for the current style would make the default one first.
    if (!qApp->findChild<AppStyle*>(QString(), Qt::FindDirectChildrenOnly)) QApplication::setStyle(new AppStyle);
}

QIcon AppStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which == SP_ToolBarHorizontalExtensionButton) return QIcon(new LaterIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}
