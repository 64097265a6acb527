#pragma once
// The face as it was last drawn, kept in the user's cache folder. Drawing
// the keyboard, its 39 keys and the band costs several times as long as
// everything else the window does before its first paint, and mostly the
// same pictures are drawn at every start. So the pictures the face showed
// are written once, and the next start shows them at once. Right after that
// first paint the same pictures are drawn afresh in the background; should
// anything differ (other fonts, another program version) the fresh ones
// replace them on the screen and in the file.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace FaceSnapshot {

// One raster of a named picture, as the face asks PictureBook for it.
struct Raster {
    QString name;
    QRectF src;
    QSize pixels;
    qreal dpr = 1.0;
};

// The band behind the display, composed for the frame's size, pixel ratio
// and digit count.
struct Band {
    QSize size;
    qreal dpr = 1.0;
    int64_t digits = 10;
    bool operator==(const Band&) const = default;
};

// A ready picture of a part of the face that draws letters (an annunciator
// on its background), under a key that says everything it depends on.
struct Tile {
    QString key;
    QImage image;
};

// What the face shows: its rasters, its band with the band's pixels, and
// the pictures of its lettered parts.
struct Art {
    std::vector<Raster> rasters;
    Band band;
    QImage bandImage;
    std::vector<Tile> tiles;
};

// Makes the band's pixels for a size, ratio and digit count (any thread).
using BandMaker = std::function<QImage(const Band&)>;

// The file, in the user's cache folder.
QString Path();

// Reads the file. When this very program with this Qt wrote it, its rasters
// join PictureBook's kept ones and its band waits for TakeBand. A missing,
// foreign or damaged file is passed over. Returns whether it was used.
bool Restore();

// The band Restore read, if it was composed for exactly this; once.
QImage TakeBand(const Band& band);

// The picture known for a key (read by Restore or kept since), or a null
// image. Pictures are kept from the GUI thread only.
QImage TileFor(const QString& key);
// Keeps these pictures in place of all known ones.
void KeepTiles(const std::vector<Tile>& tiles);

// Whether two pictures have the same pixels, whether or not one is stored
// without its (full) alpha.
bool SamePixels(const QImage& a, const QImage& b);

// Whether the file exists (cheap; for the start before the application).
bool Exists();

// After the face has shown `art`: draws in the background what came from the
// file, compares, and keeps the fresh pictures where they differ, calling
// `changed` with the band it was made for and the fresh band (a null image
// when only rasters changed) when the face must be painted again. Writes the file when it is missing or differs.
// Pictures the face drew itself are only written. A call while one is at
// work is taken up when it ends (only the latest).
void Refresh(const Art& art, BandMaker makeBand, std::function<void(const Band& band, const QImage& image)> changed);

// Whether a Refresh is at work or waiting (tests).
bool Busy();

}  // namespace FaceSnapshot
