#include "engine/FrameTime.h"

#include <cmath>
#include <limits>

namespace engine {

std::uint64_t framesIn(double seconds, double frameSeconds) {
    constexpr double nearEnough = 1e-4;
    // Far beyond any wait a game makes; keeps the conversion defined for absurd delays.
    constexpr double most = static_cast<double>(std::numeric_limits<std::uint64_t>::max() / 2);
    if (!(seconds > 0) || !(frameSeconds > 0)) return 0;
    const double frames = seconds / frameSeconds;
    if (!(frames < most)) return static_cast<std::uint64_t>(most);
    const double nearest = std::round(frames);
    return static_cast<std::uint64_t>(std::abs(frames - nearest) <= nearEnough ? nearest : std::ceil(frames));
}

} // namespace engine
