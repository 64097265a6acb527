#pragma once
// Which keyboard picture the keyboard and each key draw from, by the pending
// prefix and the highlight and delete-digit settings.

#include <QString>
#include <cstdint>
#include <string>

namespace FaceRules {

// Whole-keyboard picture: only a pending f changes it; the g highlight shows
// inside the keys alone.
QString KeyboardPictureFor(const std::string& lastFn, bool hilight, bool delDigit);
// Picture that every key draws its own rectangle from.
QString KeyPictureFor(const std::string& lastFn, bool hilight, bool delDigit);

}  // namespace FaceRules
