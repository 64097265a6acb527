#pragma once
// The named pictures of the face and the tape buttons. Every one is drawn by
// our own code with QPainter, as vectors, in its own picture units (KxCxN is
// 2400 x 960, a digit glyph 80 x 120, ...). A caller asks for a source
// rectangle in picture units to land in a destination rectangle, exactly as
// with a bitmap, and gets it drawn sharp at the destination's real size and
// device pixel ratio. Rasters are kept per size, so repaints only copy pixels.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

namespace PictureBook {

// Draws a picture in its own units. `area` is the part the caller needs (in
// the same units), so that large pictures can skip what lies outside it.
using Artist = std::function<void(QPainter& p, const QRectF& area)>;

struct Picture {
    QSize units;
    Artist draw;
    // The picture as it shows around the controls that lie over it and draw
    // their own parts of it (the keyboard around its keys), or none when
    // nothing lies over it.
    Artist drawAround = nullptr;
};

// Whether a drawing needs the whole picture or only what shows around the
// controls over it; the latter costs a fraction where a picture has it.
enum class Cover { Whole, Around };

// The picture of that name, or nullptr for a name that is none of ours.
const Picture* Find(const QString& name);
QStringList Names();

// Draws `src` (picture units) of the named picture into `dest` (the painter's
// coordinates), stretched without keeping proportions, straight as vectors.
// Returns false for an unknown name.
bool Render(QPainter& p, const QString& name, const QRectF& dest, const QRectF& src, Cover cover = Cover::Whole);

// The same, through a raster made once for the destination's device size and
// kept for later paints. Use it for what repaints often (keyboard and keys).
bool Draw(QPainter& p, const QString& name, const QRect& dest, const QRectF& src, Cover cover = Cover::Whole);

// The raster Draw uses: `src` of the picture at `pixels` device pixels.
QPixmap Raster(const QString& name, const QRectF& src, QSize pixels, qreal dpr, Cover cover = Cover::Whole);
// One raster as Raster makes it.
struct Request {
    QString name;
    QRectF src;
    QSize pixels;
    qreal dpr = 1.0;
    Cover cover = Cover::Whole;
};
// Whether that raster is kept, so that Draw would only copy pixels.
bool Kept(const QString& name, const QRectF& src, QSize pixels, qreal dpr, Cover cover = Cover::Whole);
// Device pixels of a logical size at a device pixel ratio, as Draw counts them.
QSize DevicePixels(QSize logical, qreal dpr);

// For artists: a piece that recurs within pictures (a blank key), drawn by
// `draw` inside `extent` (the painter's units) and named by `id`, which must
// tell apart everything that changes its look. Where the painter only scales
// and moves, the piece is drawn once per scale and sub-pixel position into a
// kept raster that later pieces copy; otherwise straight from `draw`.
void DrawPiece(QPainter& p, const QString& id, const QRectF& extent, const std::function<void(QPainter&)>& draw);

// Tests and tools: replace one picture's artwork (for example by a solid
// colour), or bring every original back. Either drops every kept raster.
void Replace(const QString& name, QSize units, Artist draw);
void RestoreAll();
void DropRasters();

}  // namespace PictureBook

// The artists, one file per family of pictures.
namespace PictureArt {
void AddKeyboards(std::function<void(const QString&, QSize, PictureBook::Artist, PictureBook::Artist around)> add);
void AddDisplay(std::function<void(const QString&, QSize, PictureBook::Artist)> add);
void AddButtons(std::function<void(const QString&, QSize, PictureBook::Artist)> add);
}  // namespace PictureArt
