#pragma once
// Where a point of the screen is, in the three spaces a tap or a sprite passes through:
//   window pixels   the platform's: origin at the window's top-left corner, y down
//   logical pixels  the game's 1080 x 1920 portrait picture: origin top-left, y down. The picture
//                   is scaled to fit the window whole and centred (letterboxed), so a point in
//                   the bars beside or above it is on no logical pixel
//   world units     the camera's: y up, the logical picture's centre at the camera's position,
//                   2 * orthographicSize world units from its top to its bottom
// A canvas (scale 0.01 at the camera) places its children in logical pixels from the centre with
// y up: canvas point (x, y) is logical pixel (540 + x, 960 - y).

#include "base/Math.h"
#include "engine/Assets.h"

#include <optional>

namespace engine {

class ScreenMapping {
public:
    static constexpr float logicalWidth = 1080;
    static constexpr float logicalHeight = 1920;
    static constexpr float defaultOrthographicSize = 9.6f;

    // A window of the given size in pixels, looking through a camera at `cameraCentre`.
    ScreenMapping(float windowWidth, float windowHeight, Vec2 cameraCentre = {},
                  float orthographicSize = defaultOrthographicSize);
    // Through the scene's main camera (the default view when there is none), in a window of the
    // given size: the logical picture itself unless told otherwise.
    static ScreenMapping throughMainCamera(float windowWidth = logicalWidth,
                                           float windowHeight = logicalHeight);
    // Whether a logical point lies on the picture, its edges included.
    static bool onPicture(Vec2 logical) {
        return logical.x >= 0 && logical.y >= 0 && logical.x <= logicalWidth && logical.y <= logicalHeight;
    }

    // Null in the letterbox bars; the picture's own edges are on it.
    std::optional<Vec2> windowToLogical(Vec2 window) const;
    Vec2 logicalToWindow(Vec2 logical) const;
    Vec2 logicalToWorld(Vec2 logical) const;
    Vec2 worldToLogical(Vec2 world) const;

    // The picture's rectangle in the window, in window pixels (x, y its top-left corner).
    Rect viewport() const;
    // The world rectangle the camera shows (x, y its bottom-left corner).
    Rect worldView() const;
    // Window pixels per logical pixel.
    float windowScale() const { return scale_; }

private:
    float scale_;
    Vec2 offset_; // the picture's top-left corner in the window
    Vec2 cameraCentre_;
    float worldPerLogical_;
};

} // namespace engine
