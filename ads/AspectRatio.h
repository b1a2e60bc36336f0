#pragma once
// Turns a pixel resolution into a small-integer aspect ratio: 1080 x 1920 gives (9, 16).

#include "base/Math.h"

class AspectRatio {
public:
    // (ratio value, multiplier): the ratio x / y times the first multiplier that brings it within
    // 0.005 of a whole number, rounded to two decimals; the caller divides the one by the other.
    static engine::Vec2 GetAspectRatio(int x, int y);
};
