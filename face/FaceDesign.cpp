#include "face/FaceDesign.h"

#include <algorithm>
#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/SettingsVars.h"
#include "input/core/KeyCodes.h"

namespace FaceDesign {

Rect KeyRect(int64_t keyIndex) {
    const auto code = KeyCodes::CodeOf(keyIndex);
    if (!code) return {};
    int64_t row = 0;
    int64_t column = 0;
    if (*code == 0) {
        row = 4;
        column = 7;
    } else if (*code <= 9) {
        // 7 8 9 on the first row, 4 5 6 on the second, 1 2 3 on the third.
        row = 3 - (*code - 1) / 3;
        column = 7 + (*code - 1) % 3;
    } else {
        row = *code / 10;
        column = *code % 10 == 0 ? 10 : *code % 10;
    }
    const int64_t height = *code == 36 ? 370 : 140;  // ENTER spans two rows
    return {50 + 235 * (column - 1), 510 + 230 * (row - 1), 185, height};
}

double SaneScale(double s) {
    if (!std::isfinite(s) || s <= 0.0) return kDefaultScale;
    return std::clamp(s, kMinScale, kMaxScale);
}

int Scaled(int64_t design, double s) {
    const double product = static_cast<double>(design) * s;
    // Design values and a sane scale keep the product far inside int range;
    // anything else collapses to 0 rather than wrapping.
    if (!Global_Methods::InRange(product, -1e9, 1e9)) return 0;
    return static_cast<int>(std::trunc(product));
}

QRect Scaled(const Rect& r, double s) { return {Scaled(r.x, s), Scaled(r.y, s), Scaled(r.w, s), Scaled(r.h, s)}; }

int64_t FaceDigits() { return Settings_Vars::DigitsInRange(); }

}  // namespace FaceDesign
