#pragma once
// The player's input for one frame: the back key and taps. beginFrame() takes in everything that
// happened since the previous frame; the queries then answer for this frame until the next call.

#include "base/Math.h"

#include <vector>

namespace engine {

// A point on the screen in pixels: origin at the top-left corner, y growing downwards.
struct ScreenPoint {
    float x = 0, y = 0;
    friend bool operator==(ScreenPoint, ScreenPoint) = default;
};

class Input {
public:
    virtual ~Input() = default;

    virtual void beginFrame() = 0;
    // The back key (escape on a desktop) went down in this frame.
    virtual bool backKeyDown() const = 0;
    // Taps that ended in this frame, oldest first.
    virtual const std::vector<ScreenPoint>& taps() const = 0;
};

} // namespace engine
