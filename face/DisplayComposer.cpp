#include "face/DisplayComposer.h"

#include <QList>

#include "face/FaceDesign.h"

namespace DisplayComposer {

QString PictureFor(char32_t c) {
    if (c >= U'0' && c <= U'9') return QStringLiteral("d0") + QChar(static_cast<char16_t>(c));
    switch (c) {
    case U'E': return QStringLiteral("cE");
    case U'I': return QStringLiteral("ciu");
    case U'N': return QStringLiteral("cnu");
    case U'P': return QStringLiteral("cP");
    case U'R': return QStringLiteral("cru");
    case U'U': return QStringLiteral("cuu");
    case U'o': return QStringLiteral("cod");
    case U'r': return QStringLiteral("crd");
    case U'-': return QStringLiteral("dminus");
    case U'.': return QStringLiteral("dpoint");
    case U',': return QStringLiteral("dcoma");
    default: return QStringLiteral("cBlank");
    }
}

bool IsMark(char32_t c) { return c == U'.' || c == U','; }

Composition Compose(const QString& text, int64_t nDigits) {
    Composition out;
    out.width = static_cast<int>(FaceDesign::DisplayBitmapWidth(nDigits));
    out.height = static_cast<int>(FaceDesign::kDisplayBitmapHeight);

    // Characters, not UTF-16 units: a character outside the BMP is one cell.
    const QList<uint> chars = text.toUcs4();
    out.cells.reserve(static_cast<size_t>(chars.size()));
    int x = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const QString picture = PictureFor(c);
        if (IsMark(c)) {
            out.cells.push_back({picture, QRect(x - kMarkWidth, kMarkTop, kMarkWidth, kMarkHeight)});
            continue;
        }
        out.cells.push_back({picture, QRect(x, 0, kCellWidth, kCellHeight)});
        // Only a minus or a character without a glyph in first place is the
        // narrow sign cell; a digit or letter there takes a full cell.
        const bool narrow = i == 0 && (c == U'-' || picture == QStringLiteral("cBlank"));
        x += narrow ? kSignAdvance : kCellAdvance;
    }
    return out;
}

}  // namespace DisplayComposer
