#include "platform/http/KeptSize.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// n * num / den, rounded to the nearest, at least 1.
int scaledSide(std::int64_t n, std::int64_t num, std::int64_t den) {
    return static_cast<int>(std::max<std::int64_t>(1, (2 * n * num + den) / (2 * den)));
}

} // namespace

KeptSize KeptSize::of(int pictureWidth, int pictureHeight, const PictureFit& fit) {
    const std::int64_t w = std::max(pictureWidth, 1), h = std::max(pictureHeight, 1);
    const std::int64_t fitW = std::max(fit.width, 1), fitH = std::max(fit.height, 1);
    if (w <= fitW && h <= fitH) return {static_cast<int>(w), static_cast<int>(h)};
    // The side that meets its bound first takes the bound; the other follows the aspect.
    if (w * fitH >= h * fitW)
        return {static_cast<int>(fitW), std::min(scaledSide(h, fitW, w), static_cast<int>(fitH))};
    return {std::min(scaledSide(w, fitH, h), static_cast<int>(fitW)), static_cast<int>(fitH)};
}

} // namespace platform
