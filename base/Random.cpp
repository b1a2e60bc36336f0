#include "base/Random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a fine integer grid so that both bounds can come out, as the game expects.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, steps);
    float u = static_cast<float>(d(gen_)) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

} // namespace engine
