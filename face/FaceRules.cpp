/*
 * Names a keyboard picture as "Kx", D or C for the delete-digit setting, "x", then a layer letter:
 * F when highlighting with "42" pending, G for "43" on keys only, else N.
 */
#include "face/FaceRules.h"

namespace FaceRules {

namespace {
QString Variant(bool delDigit, char layer) {
    // For example, delDigit true with layer 'F' gives "KxDxF".
    return QStringLiteral("Kx") + (delDigit ? QChar('D') : QChar('C')) + QStringLiteral("x") + QChar(layer);
}
}  // namespace

QString KeyboardPictureFor(const std::string& lastFn, bool hilight, bool delDigit) {
    return Variant(delDigit, hilight && lastFn == "42" ? 'F' : 'N');
}

QString KeyPictureFor(const std::string& lastFn, bool hilight, bool delDigit) {
    if (hilight && lastFn == "43") return Variant(delDigit, 'G');
    if (hilight && lastFn == "42") return Variant(delDigit, 'F');
    return Variant(delDigit, 'N');
}

}  // namespace FaceRules
