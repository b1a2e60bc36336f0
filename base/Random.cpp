#include "base/Random.h"

namespace engine {

namespace {

// The 128-bit product of two 64-bit numbers, as its high and low halves.
struct Product {
    std::uint64_t high, low;
};

Product multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffu)};
}

} // namespace

// A whole number below `count` (at least 1) by multiplying a 64-bit draw by it and keeping the
// high half, drawing again where the low half says the draw would favour some numbers (Lemire's
// method). Written out, not std::uniform_int_distribution, whose draws each standard library
// makes its own way: this way a seed makes the same levels in the desktop's build and in the
// page's. It is the method GCC's library uses for this generator, so the desktop's runs draw
// exactly what they drew through the distribution.
std::uint64_t Random::below(std::uint64_t count) {
    Product p = multiply(gen_(), count);
    if (p.low < count) {
        const std::uint64_t threshold = (0 - count) % count;
        while (p.low < threshold)
            p = multiply(gen_(), count);
    }
    return p.high;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t count = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                           static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(below(count)));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a fine integer grid so that both bounds can come out, as the game expects.
    constexpr std::uint32_t steps = 1u << 24;
    float u = static_cast<float>(below(steps + 1)) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

} // namespace engine
