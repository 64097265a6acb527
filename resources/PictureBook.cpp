#include "resources/PictureBook.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "resources/RunKeeper.h"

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
struct RasterCache : QCache<RasterKey, QPixmap> {
    RasterCache() : QCache(160 * 1024) {}
};
QCache<RasterKey, QPixmap>& Rasters() { return RunKeeper::Get<RasterCache>(); }

struct PieceKey {
    QString id;
    QSizeF size;
    qreal sx, sy;  // device pixels per unit
    int subX, subY;  // sub-pixel position, in 64ths of a pixel
    bool operator==(const PieceKey&) const = default;
};

size_t qHash(const PieceKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.id, k.size.width(), k.size.height(), k.sx, k.sy, k.subX, k.subY);
}

// Recurring pieces, a few kilobytes each, weighed in kilobytes.
struct PieceCache : QCache<PieceKey, QImage> {
    PieceCache() : QCache(4 * 1024) {}
};
QCache<PieceKey, QImage>& Pieces() { return RunKeeper::Get<PieceCache>(); }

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

void DrawPiece(QPainter& p, const QString& id, const QRectF& extent, const std::function<void(QPainter&)>& draw) {
    const QTransform device = p.deviceTransform();
    bool invertible = false;
    const QTransform world = p.worldTransform().inverted(&invertible);
    // What lies between the painter's world and the device's pixels: the
    // screen's pixel ratio and the widget's place in its window.
    const QTransform rest = world * device;
    if (!invertible || p.viewTransformEnabled() || device.type() > QTransform::TxScale || device.m11() <= 0 ||
        device.m22() <= 0 || rest.type() > QTransform::TxScale || extent.isEmpty()) {
        draw(p);
        return;
    }
    const QRectF onDevice = device.mapRect(extent);
    // A pixel more all round: antialiasing reaches a little past an edge
    // that falls on a pixel's border.
    const QPoint origin(static_cast<int>(std::floor(onDevice.left())) - 1,
                        static_cast<int>(std::floor(onDevice.top())) - 1);
    const QPointF sub = onDevice.topLeft() - QPointF(origin);
    const QSize pixels(static_cast<int>(std::ceil(onDevice.right())) + 1 - origin.x(),
                       static_cast<int>(std::ceil(onDevice.bottom())) + 1 - origin.y());
    if (pixels.width() > 1024 || pixels.height() > 1024) {
        draw(p);
        return;
    }
    const PieceKey key{id, extent.size(), device.m11(), device.m22(), qRound(sub.x() * 64), qRound(sub.y() * 64)};
    // Qt hands a fill of 96 lines or more to its thread pool in slices and
    // waits for them, which costs more than the fill: pieces are drawn and
    // copied in bands of fewer lines.
    constexpr int kBand = 64;
    QImage* piece = Pieces().object(key);
    if (!piece) {
        piece = new QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        piece->fill(Qt::transparent);
        {
            // Exactly as the piece would fall on the device, less whole pixels.
            QPainter q(piece);
            q.setRenderHints(p.renderHints());
            const QTransform onPiece = device * QTransform::fromTranslate(-origin.x(), -origin.y());
            for (int top = 0; top < pixels.height(); top += kBand) {
                q.resetTransform();
                if (pixels.height() > kBand) q.setClipRect(QRect(0, top, pixels.width(), kBand));
                q.setTransform(onPiece);
                draw(q);
            }
        }
        Pieces().insert(key, piece, std::max<qsizetype>(1, piece->sizeInBytes() / 1024));
    }
    p.save();
    p.setWorldTransform(rest.inverted());  // the painter's units are device pixels now
    for (int top = 0; top < piece->height(); top += kBand)
        p.drawImage(origin + QPoint(0, top), *piece, QRect(0, top, piece->width(), std::min(kBand, piece->height() - top)));
    p.restore();
}

void DropRasters() {
    Rasters().clear();
    Pieces().clear();
}

}  // namespace PictureBook
