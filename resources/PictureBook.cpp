#include "resources/PictureBook.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace PictureBook {

namespace {

using Registry = QHash<QString, Picture>;

Registry BuildOriginals() {
    Registry r;
    auto add = [&r](const QString& name, QSize units, Artist draw) { r.insert(name, Picture{units, std::move(draw)}); };
    PictureArt::AddKeyboards([&r](const QString& name, QSize units, Artist draw, Artist around) {
        r.insert(name, Picture{units, std::move(draw), std::move(around)});
    });
    PictureArt::AddDisplay(add);
    PictureArt::AddButtons(add);
    return r;
}

Registry& Originals() {
    static Registry originals = BuildOriginals();
    return originals;
}

Registry& Current() {
    static Registry current = Originals();
    return current;
}

struct RasterKey {
    QString name;
    QRectF src;
    QSize pixels;
    qreal dpr;
    Cover cover;
    bool operator==(const RasterKey&) const = default;
};

size_t qHash(const RasterKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.name, k.src.x(), k.src.y(), k.src.width(), k.src.height(), k.pixels.width(),
                      k.pixels.height(), k.dpr, int(k.cover));
}

bool RenderAs(QPainter& p, const QString& name, const QRectF& dest, const QRectF& src, Cover cover);

// Kept rasters, weighed in kilobytes: enough for every keyboard layer at a
// large scale, while a long live resize drops the sizes no longer shown.
QCache<RasterKey, QPixmap>& Rasters() {
    static QCache<RasterKey, QPixmap> cache(160 * 1024);
    return cache;
}

}  // namespace

const Picture* Find(const QString& name) {
    const auto it = Current().constFind(name);
    return it == Current().constEnd() ? nullptr : &it.value();
}

QStringList Names() {
    QStringList names = Current().keys();
    names.sort();
    return names;
}

bool Render(QPainter& p, const QString& name, const QRectF& dest, const QRectF& src, Cover cover) {
    return RenderAs(p, name, dest, src, cover);
}

namespace {

bool RenderAs(QPainter& p, const QString& name, const QRectF& dest, const QRectF& src, Cover cover) {
    const Picture* pic = Find(name);
    if (!pic || src.width() <= 0 || src.height() <= 0 || dest.isEmpty()) return pic != nullptr;
    p.save();
    p.setClipRect(dest, Qt::IntersectClip);
    p.translate(dest.topLeft());
    p.scale(dest.width() / src.width(), dest.height() / src.height());
    p.translate(-src.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    (cover == Cover::Around && pic->drawAround ? pic->drawAround : pic->draw)(p, src);
    p.restore();
    return true;
}

}  // namespace

QPixmap Raster(const QString& name, const QRectF& src, QSize pixels, qreal dpr, Cover cover) {
    if (!Find(name) || pixels.isEmpty()) return {};
    // The ratio is part of the key and set before keeping, so handing out a
    // kept raster never detaches and copies it.
    const RasterKey key{name, src, pixels, dpr, cover};
    if (QPixmap* kept = Rasters().object(key)) return *kept;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        RenderAs(p, name, QRectF(QPointF(0, 0), QSizeF(pixels)), src, cover);
    }
    auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(image)));
    pixmap->setDevicePixelRatio(dpr);
    const qsizetype costKb = std::max<qsizetype>(1, qsizetype(pixels.width()) * pixels.height() * 4 / 1024);
    const QPixmap result = *pixmap;
    Rasters().insert(key, pixmap, costKb);
    return result;
}

bool Kept(const QString& name, const QRectF& src, QSize pixels, qreal dpr, Cover cover) {
    return Rasters().contains(RasterKey{name, src, pixels, dpr, cover});
}

QSize DevicePixels(QSize logical, qreal dpr) {
    return {static_cast<int>(std::ceil(logical.width() * dpr)), static_cast<int>(std::ceil(logical.height() * dpr))};
}

bool Draw(QPainter& p, const QString& name, const QRect& dest, const QRectF& src, Cover cover) {
    if (!Find(name)) return false;
    if (dest.isEmpty()) return true;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap raster = Raster(name, src, DevicePixels(dest.size(), dpr), dpr, cover);
    p.drawPixmap(dest, raster);
    return true;
}

void Replace(const QString& name, QSize units, Artist draw) {
    Current().insert(name, Picture{units, std::move(draw)});
    DropRasters();
}

void RestoreAll() {
    Current() = Originals();
    DropRasters();
}

void DropRasters() { Rasters().clear(); }

}  // namespace PictureBook
