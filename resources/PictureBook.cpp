#include "resources/PictureBook.h"

#include <QCache>
#include <QCoreApplication>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>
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
    PictureArt::AddKeyboards(add);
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
    bool operator==(const RasterKey&) const = default;
};

size_t qHash(const RasterKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.name, k.src.x(), k.src.y(), k.src.width(), k.src.height(), k.pixels.width(),
                      k.pixels.height(), k.dpr);
}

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

bool Render(QPainter& p, const QString& name, const QRectF& dest, const QRectF& src) {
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
    pic->draw(p, src);
    p.restore();
    return true;
}

QImage RenderImage(const QString& name, const QRectF& src, QSize pixels) {
    if (!Find(name) || pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Render(p, name, QRectF(QPointF(0, 0), QSizeF(pixels)), src);
    p.end();
    return image;
}

namespace {

QPixmap Keep(const RasterKey& key, QImage image, Qt::ImageConversionFlags flags = Qt::AutoColor) {
    auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(image), flags));
    pixmap->setDevicePixelRatio(key.dpr);
    const qsizetype costKb = std::max<qsizetype>(1, qsizetype(key.pixels.width()) * key.pixels.height() * 4 / 1024);
    const QPixmap result = *pixmap;
    Rasters().insert(key, pixmap, costKb);
    return result;
}

}  // namespace

QPixmap Raster(const QString& name, const QRectF& src, QSize pixels, qreal dpr) {
    if (!Find(name) || pixels.isEmpty()) return {};
    // The ratio is part of the key and set before keeping, so handing out a
    // kept raster never detaches and copies it.
    const RasterKey key{name, src, pixels, dpr};
    if (QPixmap* kept = Rasters().object(key)) return *kept;
    return Keep(key, RenderImage(name, src, pixels));
}

void Adopt(const QString& name, const QRectF& src, QSize pixels, qreal dpr, QImage image) {
    if (!Find(name) || pixels.isEmpty() || image.size() != pixels) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Kept as they come: looking for an opaque raster to store without its
    // alpha would read every pixel.
    Keep(RasterKey{name, src, pixels, dpr}, std::move(image), Qt::NoFormatConversion);
}

QSize DevicePixels(QSize logical, qreal dpr) {
    return {static_cast<int>(std::ceil(logical.width() * dpr)), static_cast<int>(std::ceil(logical.height() * dpr))};
}

bool Draw(QPainter& p, const QString& name, const QRect& dest, const QRectF& src) {
    if (!Find(name)) return false;
    if (dest.isEmpty()) return true;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap raster = Raster(name, src, DevicePixels(dest.size(), dpr), dpr);
    p.drawPixmap(dest, raster);
    return true;
}

namespace {

// Background work: how much runs, and how often the artwork was replaced, so
// that work made from old artwork is not handed in.
struct Workshop {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    quint64 generation = 0;
};

Workshop& Shop() {
    static Workshop shop;
    return shop;
}

void ArtworkChanged() {
    WaitForBackground();
    ++Shop().generation;
    Rasters().clear();
}

}  // namespace

void Replace(const QString& name, QSize units, Artist draw) {
    WaitForBackground();
    Current().insert(name, Picture{units, std::move(draw)});
    ArtworkChanged();
}

void RestoreAll() {
    WaitForBackground();
    Current() = Originals();
    ArtworkChanged();
}

void DropRasters() { ArtworkChanged(); }

void InBackground(std::function<void()> work, std::function<void()> done) {
    Workshop& shop = Shop();
    static const bool waitsAtExit = [] {
        // Pool threads drawing while the application object is destroyed
        // would find Qt's fonts gone.
        qAddPostRoutine(WaitForBackground);
        return true;
    }();
    (void)waitsAtExit;
    {
        std::lock_guard lock(shop.mutex);
        ++shop.running;
    }
    const quint64 generation = shop.generation;
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done), generation] {
        work();
        // Handed to the GUI thread before this work counts as finished, so
        // that a wait for the workshop also covers the hand-over's posting.
        QMetaObject::invokeMethod(
            qApp,
            [done, generation] {
                if (generation == Shop().generation && done) done();
            },
            Qt::QueuedConnection);
        Workshop& s = Shop();
        std::lock_guard lock(s.mutex);
        if (--s.running == 0) s.idle.notify_all();
    });
}

void Prepare(const std::vector<Request>& requests) {
    std::vector<Request> missing;
    for (const Request& r : requests)
        if (Find(r.name) && !r.pixels.isEmpty() && !Rasters().contains(RasterKey{r.name, r.src, r.pixels, r.dpr}))
            missing.push_back(r);
    if (missing.empty()) return;
    auto images = std::make_shared<std::vector<QImage>>();
    InBackground(
        [missing, images] {
            for (const Request& r : missing) images->push_back(RenderImage(r.name, r.src, r.pixels));
        },
        [missing, images] {
            for (size_t i = 0; i < missing.size(); ++i) {
                const Request& r = missing[i];
                // A raster made meanwhile on the GUI thread stays.
                if (!Rasters().contains(RasterKey{r.name, r.src, r.pixels, r.dpr}))
                    Keep(RasterKey{r.name, r.src, r.pixels, r.dpr}, std::move((*images)[i]));
            }
        });
}

void WaitForBackground() {
    Workshop& shop = Shop();
    std::unique_lock lock(shop.mutex);
    shop.idle.wait(lock, [&shop] { return shop.running == 0; });
}

}  // namespace PictureBook
