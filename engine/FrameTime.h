#pragma once
// Game time is counted in whole frames of one fixed length. Every wait, timed call and tween delay
// becomes a number of frames here, once, so nothing compares sums of seconds afterwards.

#include <cstdint>

namespace engine {

// The frames that make up `seconds` at `frameSeconds` a frame: the nearest whole number when the
// quotient lies within 1e-4 of it (0.1 s given as a float is a hair above six 60 fps frames, 1.1 s
// at 50 fps a hair above 55), else rounded up. Nothing at all for no time or less, and for a
// frame length that is not positive.
std::uint64_t framesIn(double seconds, double frameSeconds);

} // namespace engine
