#pragma once
// Where the two painted shapes are on the screen: the reference shape, painted under the
// controller's RefBallHolder, and the player's, under MainBallHolder. Each is the picture of the
// layer template (RefMainballObj, mainBallObj) as a layer lies in its holder (at the holder's
// origin, scale 1), whether or not any layer is painted yet: the smallest upright rectangle
// around it, in logical pixels, x and y its top-left corner with y down, as in a screenshot.

#include "engine/Assets.h"

#include <optional>

class Controller;

struct ShapeRects {
    std::optional<engine::Rect> reference, player;

    static ShapeRects of(const Controller& controller);
};
