#include "ads/AspectRatio.h"

#include <cmath>

engine::Vec2 AspectRatio::GetAspectRatio(int x, int y) {
    const float f = static_cast<float>(x) / static_cast<float>(y);
    // 0 x 0 gives no ratio at all, and no multiplier would ever make it whole.
    if (std::isnan(f)) return {0, 1};
    // std::nearbyint rounds halves to even in the default rounding mode. Some multiplier up to 200
    // always lands within 0.005 of a whole number, so the search ends; a float that large is whole.
    for (int i = 1;; ++i) {
        const float p = f * static_cast<float>(i);
        const double twoDecimals = std::nearbyint(static_cast<double>(p) * 100.0) / 100.0;
        const double whole = std::nearbyint(static_cast<double>(p));
        if (twoDecimals == whole) return {static_cast<float>(twoDecimals), static_cast<float>(i)};
    }
}
