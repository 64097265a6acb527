#include "face/FaceSnapshot.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <memory>

#include "resources/PictureBook.h"

namespace FaceSnapshot {

namespace {

constexpr char kMagic[] = "VellunaFaceSnapshot";
constexpr qint32 kVersion = 3;
// A face this large is drawn each time rather than kept (a large window on
// a dense screen would need tens of megabytes).
constexpr qint64 kMaxBytes = qint64(64) << 20;
constexpr qint32 kMaxRasters = 256;
constexpr qint32 kMaxSide = 16384;

// Who wrote the file: the same program file (path, size, time) and the same
// Qt. Anything else may draw differently; its file is passed over.
struct Stamp {
    QString program;
    qint64 size = 0;
    qint64 modified = 0;
    QString qt;
    bool operator==(const Stamp&) const = default;
};

Stamp ThisProgram() {
    const QFileInfo file(QCoreApplication::applicationFilePath());
    return {file.absoluteFilePath(), file.size(), file.lastModified().toMSecsSinceEpoch(), QString::fromLatin1(qVersion())};
}

bool SameRaster(const Raster& a, const Raster& b) {
    return a.name == b.name && a.src == b.src && a.pixels == b.pixels && a.dpr == b.dpr;
}

qint64 Bytes(const QImage& image) { return qint64(image.width()) * image.height() * 4; }

// The file: a header written with QDataStream (magic, version, stamp, band,
// rasters, each with where its pixels lie), then the pixels, every image's
// rows back to back at an offset aligned for QImage. Read back, the file is
// mapped into memory and the images are made on the mapping itself: no copy
// and no fresh memory to fault in before the first paint.
constexpr qint64 kAlign = 64;

qint64 Aligned(qint64 n) { return (n + kAlign - 1) / kAlign * kAlign; }

// A mapped file, unmapped when the last image made on it is gone.
struct Mapping {
    void* data = nullptr;
    size_t size = 0;
    ~Mapping() {
        if (data) ::munmap(data, size);
    }
};

void ReleaseMapping(void* info) { delete static_cast<std::shared_ptr<Mapping>*>(info); }

// Opaque pictures are kept as such, as Qt keeps a raster it makes: drawn,
// they are copied rather than blended.
bool Opaque(const QImage& image) { return !image.hasAlphaChannel(); }

QImage OnMapping(const std::shared_ptr<Mapping>& map, qint64 offset, QSize size, bool opaque) {
    // Read-only: anything that would write to such an image copies it first.
    // Premultiplied pixels of full alpha are the same bytes as opaque ones.
    const auto* data = static_cast<const uchar*>(map->data) + offset;
    return QImage(data, size.width(), size.height(), size.width() * 4,
                  opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied, ReleaseMapping,
                  new std::shared_ptr<Mapping>(map));
}

bool SaneRatio(qreal dpr) { return std::isfinite(dpr) && dpr >= 0.25 && dpr <= 16; }

// What Restore read: the rasters it handed to PictureBook and the band.
struct FromFile {
    std::vector<Raster> rasters;
    Band band;
    QImage bandImage;
    bool bandTaken = false;
    QHash<QString, QImage> tiles;
};

// The lettered parts' pictures known now, by key.
QHash<QString, QImage>& Tiles() {
    static QHash<QString, QImage> tiles;
    return tiles;
}

FromFile& Read() {
    static FromFile read;
    return read;
}

bool CameFromFile(const Raster& r) {
    for (const Raster& f : Read().rasters)
        if (SameRaster(f, r)) return true;
    return false;
}

struct Request {
    Art art;
    BandMaker makeBand;
    std::function<void(const Band&, const QImage&)> changed;
};

struct Worker {
    bool running = false;
    std::unique_ptr<Request> waiting;
};

Worker& Work() {
    static Worker work;
    return work;
}

// Writes the whole file at once: `images` are the pixels of art.rasters.
bool Write(const QString& path, const Art& art, const std::vector<QImage>& images) {
    qint64 total = Bytes(art.bandImage);
    for (const QImage& image : images) total += Bytes(image);
    if (total > kMaxBytes) return false;

    // Offsets are counted from the start of the pixels, which follow the
    // header at an aligned offset.
    std::vector<const QImage*> all{&art.bandImage};
    for (const QImage& image : images) all.push_back(&image);
    for (const Tile& tile : art.tiles) {
        total += Bytes(tile.image);
        all.push_back(&tile.image);
    }
    if (total > kMaxBytes) return false;
    std::vector<qint64> offsets;
    qint64 at = 0;
    for (const QImage* image : all) {
        offsets.push_back(at);
        at = Aligned(at + Bytes(*image));
    }

    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        const Stamp stamp = ThisProgram();
        out.writeRawData(kMagic, sizeof kMagic);
        out << kVersion << stamp.program << stamp.size << stamp.modified << stamp.qt;
        out << art.band.size << double(art.band.dpr) << qint64(art.band.digits) << art.bandImage.size() << offsets[0]
            << Opaque(art.bandImage);
        out << qint32(art.rasters.size());
        for (size_t i = 0; i < art.rasters.size(); ++i) {
            const Raster& r = art.rasters[i];
            out << r.name << r.src << r.pixels << double(r.dpr) << offsets[i + 1] << Opaque(images[i]);
        }
        out << qint32(art.tiles.size());
        for (size_t i = 0; i < art.tiles.size(); ++i) {
            const Tile& t = art.tiles[i];
            out << t.key << t.image.size() << double(t.image.devicePixelRatio())
                << offsets[1 + art.rasters.size() + i] << Opaque(t.image);
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const qint64 start = Aligned(8 + header.size());
    QByteArray lead(8, '\0');
    qToLittleEndian<qint64>(start, lead.data());
    file.write(lead);
    file.write(header);
    for (size_t i = 0; i < all.size(); ++i) {
        const QImage& image = *all[i];
        file.write(QByteArray(start + offsets[i] - file.pos(), '\0'));
        for (int y = 0; y < image.height(); ++y)
            file.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    }
    return file.commit();
}

// What the check after the first paint found different from the file.
struct Outcome {
    std::vector<std::pair<Raster, QImage>> fresh;  // rasters that differed
    QImage band;                                   // null when the same
};

// Draws afresh, on a pool thread, what came from the file, compares, and
// writes the file when it does not hold what the face shows.
void Start(std::unique_ptr<Request> request) {
    Work().running = true;
    auto shared = std::shared_ptr<Request>(std::move(request));
    auto outcome = std::make_shared<Outcome>();
    // What the face shows now, and whether each piece came from the file.
    struct Piece {
        Raster raster;
        QImage shown;
        bool fromFile;
    };
    auto pieces = std::make_shared<std::vector<Piece>>();
    for (const Raster& r : shared->art.rasters)
        pieces->push_back({r, PictureBook::Raster(r.name, r.src, r.pixels, r.dpr).toImage(), CameFromFile(r)});
    const bool bandFromFile = Read().bandTaken && Read().band == shared->art.band;
    bool tilesFromFile = true;
    for (const Tile& tile : shared->art.tiles) {
        const auto it = Read().tiles.constFind(tile.key);
        tilesFromFile = tilesFromFile && it != Read().tiles.constEnd() && SamePixels(*it, tile.image);
    }
    const QString path = Path();

    PictureBook::InBackground(
        [shared, outcome, pieces, bandFromFile, tilesFromFile, path] {
            Art written = shared->art;
            // The band first, then the keyboard, as the face's layout draws
            // them: Qt may place letters a shade differently once a thread
            // has drawn them before.
            if (bandFromFile && shared->makeBand) {
                const QImage fresh = shared->makeBand(shared->art.band);
                if (!SamePixels(fresh, shared->art.bandImage)) outcome->band = written.bandImage = fresh;
            }
            bool allFromFile = bandFromFile && tilesFromFile;
            std::vector<QImage> images;
            for (Piece& piece : *pieces) {
                allFromFile = allFromFile && piece.fromFile;
                if (piece.fromFile) {
                    QImage fresh = PictureBook::RenderImage(piece.raster.name, piece.raster.src, piece.raster.pixels);
                    if (!SamePixels(fresh, piece.shown)) {
                        outcome->fresh.emplace_back(piece.raster, fresh);
                        piece.shown = fresh;
                    }
                }
                images.push_back(piece.shown);
            }
            const bool changed = !outcome->fresh.empty() || !outcome->band.isNull();
            if (allFromFile && !changed) return;
            Write(path, written, images);
        },
        [shared, outcome] {
            // The file's pictures have been checked: from now on they are the
            // face's own.
            Read().rasters.clear();
            Read().bandTaken = false;
            Read().tiles.clear();
            for (const auto& [raster, image] : outcome->fresh)
                PictureBook::Adopt(raster.name, raster.src, raster.pixels, raster.dpr, image);
            const bool changed = !outcome->fresh.empty() || !outcome->band.isNull();
            if (changed && shared->changed) shared->changed(shared->art.band, outcome->band);
            Work().running = false;
            if (Work().waiting) Start(std::move(Work().waiting));
        });
}

}  // namespace

QString Path() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/FaceSnapshot.bin");
}

bool Restore() {
    FromFile& read = Read();
    read = FromFile{};
    const QByteArray path = QFile::encodeName(Path());
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    auto map = std::make_shared<Mapping>();
    if (::fstat(fd, &info) == 0 && info.st_size > 8 && info.st_size <= kMaxBytes + 65536) {
        map->size = static_cast<size_t>(info.st_size);
        // Read-only and populated at once: the pages are the page cache's
        // own, set up in one go rather than faulted in one by one.
        map->data = ::mmap(nullptr, map->size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map->data == MAP_FAILED) map->data = nullptr;
    }
    ::close(fd);
    if (!map->data) return false;
    const auto* bytes = static_cast<const char*>(map->data);
    const qint64 length = static_cast<qint64>(map->size);

    const qint64 start = qFromLittleEndian<qint64>(bytes);
    if (start < 8 || start > length || start % kAlign != 0) return false;
    QDataStream in(QByteArray::fromRawData(bytes + 8, start - 8));
    in.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof kMagic] = {};
    if (in.readRawData(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    qint32 version = 0;
    Stamp stamp;
    in >> version >> stamp.program >> stamp.size >> stamp.modified >> stamp.qt;
    if (in.status() != QDataStream::Ok || version != kVersion || !(stamp == ThisProgram())) return false;

    // An image must lie whole inside the file, at an aligned place.
    auto image = [&](QSize size, qint64 offset, bool opaque, QImage& out) {
        if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSide || size.height() > kMaxSide) return false;
        if (offset < 0 || offset % kAlign != 0 || offset > length - start) return false;
        if (qint64(size.width()) * size.height() * 4 > length - start - offset) return false;
        out = OnMapping(map, start + offset, size, opaque);
        return !out.isNull();
    };

    FromFile got;
    double bandDpr = 0;
    qint64 digits = 0, offset = 0;
    QSize bandPixels;
    bool opaque = false;
    in >> got.band.size >> bandDpr >> digits >> bandPixels >> offset >> opaque;
    got.band.dpr = bandDpr;
    got.band.digits = digits;
    if (in.status() != QDataStream::Ok || !SaneRatio(bandDpr) || !image(bandPixels, offset, opaque, got.bandImage))
        return false;
    got.bandImage.setDevicePixelRatio(bandDpr);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > kMaxRasters) return false;
    std::vector<QImage> images;
    for (qint32 i = 0; i < count; ++i) {
        Raster r;
        double dpr = 0;
        QImage pixels;
        in >> r.name >> r.src >> r.pixels >> dpr >> offset >> opaque;
        r.dpr = dpr;
        if (in.status() != QDataStream::Ok || r.name.size() > 64 || !SaneRatio(dpr) || !image(r.pixels, offset, opaque, pixels))
            return false;
        got.rasters.push_back(r);
        images.push_back(std::move(pixels));
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > kMaxRasters) return false;
    QHash<QString, QImage> tiles;
    for (qint32 i = 0; i < count; ++i) {
        QString key;
        QSize size;
        double dpr = 0;
        QImage pixels;
        in >> key >> size >> dpr >> offset >> opaque;
        if (in.status() != QDataStream::Ok || key.size() > 256 || !SaneRatio(dpr) || !image(size, offset, opaque, pixels))
            return false;
        pixels.setDevicePixelRatio(dpr);
        tiles.insert(key, pixels);
    }
    for (size_t i = 0; i < got.rasters.size(); ++i) {
        const Raster& r = got.rasters[i];
        PictureBook::Adopt(r.name, r.src, r.pixels, r.dpr, std::move(images[i]));
    }
    got.tiles = tiles;
    read = std::move(got);
    Tiles() = std::move(tiles);
    return true;
}

QImage TakeBand(const Band& band) {
    FromFile& read = Read();
    if (read.bandImage.isNull() || !(read.band == band)) return {};
    read.bandTaken = true;
    return std::exchange(read.bandImage, QImage());
}

void Refresh(const Art& art, BandMaker makeBand, std::function<void(const Band& band, const QImage& image)> changed) {
    auto request = std::make_unique<Request>(Request{art, std::move(makeBand), std::move(changed)});
    if (Work().running) {
        Work().waiting = std::move(request);
        return;
    }
    Start(std::move(request));
}

bool Busy() { return Work().running || Work().waiting; }

QImage TileFor(const QString& key) { return Tiles().value(key); }

void KeepTiles(const std::vector<Tile>& tiles) {
    QHash<QString, QImage> kept;
    for (const Tile& tile : tiles) kept.insert(tile.key, tile.image);
    Tiles() = std::move(kept);
}

bool Exists() { return QFile::exists(Path()); }

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull() != b.isNull()) return false;
    constexpr auto format = QImage::Format_ARGB32_Premultiplied;
    return a.convertToFormat(format) == b.convertToFormat(format);
}

}  // namespace FaceSnapshot
