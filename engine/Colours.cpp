#include <algorithm>
#include <cmath>

#include "engine/GlobalMethods.h"

namespace Global_Methods {

Rgb DisplayColour(int64_t brightness) {
    // k in that order of operations: level 6 must give (174, 191, 150).
    const double k = 0.5 * static_cast<double>(std::clamp<int64_t>(brightness, 0, 9)) / 9 + 0.5;
    return Rgb{static_cast<int>(210 * k), static_cast<int>(230 * k), static_cast<int>(180 * k)};
}

}  // namespace Global_Methods
