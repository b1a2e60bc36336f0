#pragma once
// The one random source of a run. Seeded from the clock by the game, from a number by tests and --seed.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

private:
    // Uniform in [0, count), count at least 1; the same numbers with every standard library.
    std::uint64_t below(std::uint64_t count);

    std::mt19937_64 gen_;
};

} // namespace engine
