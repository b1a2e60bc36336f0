/*
 * Converts points between window pixels, logical pixels and world units, using factors the
 * constructor works out once. Logical pixels are the hub: a window point becomes logical first and
 * world second, and the way back runs in reverse. Only the step from window to logical can refuse
 * a point; the others also accept points off the picture.
 */
#include "engine/ScreenMapping.h"

#include "engine/GameObject.h"
#include "engine/components/Camera.h"

#include <algorithm>

namespace engine {

ScreenMapping::ScreenMapping(float windowWidth, float windowHeight, Vec2 cameraCentre, float orthographicSize)
    : cameraCentre_(cameraCentre) {
    // A window of no size shows nothing; keep the arithmetic finite all the same.
    const float w = std::max(windowWidth, 1.0f), h = std::max(windowHeight, 1.0f);
    // The tighter axis decides: a 1080 x 2400 window gives min(1, 1.25) = 1, leaving bars of 240
    // pixels above and below.
    scale_ = std::min(w / logicalWidth, h / logicalHeight);
    offset_ = {(w - logicalWidth * scale_) / 2, (h - logicalHeight * scale_) / 2};
    // With the default size 9.6 this is 19.2 / 1920 = 0.01 world units per logical pixel.
    worldPerLogical_ =
        (orthographicSize > 0 ? orthographicSize : defaultOrthographicSize) * 2 / logicalHeight;
}

ScreenMapping ScreenMapping::throughMainCamera(float windowWidth, float windowHeight) {
    const Camera* camera = Camera::main();
    if (!camera) return ScreenMapping(windowWidth, windowHeight);
    const Vec3 at = camera->gameObject()->worldPosition();
    return ScreenMapping(windowWidth, windowHeight, {at.x, at.y}, camera->orthographicSize);
}

std::optional<Vec2> ScreenMapping::windowToLogical(Vec2 window) const {
    // A point on the picture's edge may come back a hair outside from the float arithmetic.
    constexpr float edge = 1e-3f;
    const Vec2 logical = (window - offset_) * (1 / scale_);
    if (logical.x < -edge || logical.y < -edge || logical.x > logicalWidth + edge ||
        logical.y > logicalHeight + edge)
        return std::nullopt;
    // Points let through by the tolerance are pulled back, so a result always passes onPicture.
    return Vec2{std::clamp(logical.x, 0.0f, logicalWidth), std::clamp(logical.y, 0.0f, logicalHeight)};
}

Vec2 ScreenMapping::logicalToWindow(Vec2 logical) const {
    return offset_ + logical * scale_;
}

// The y difference is reversed because world y points up: with the camera at the origin, logical
// (0, 0) is world (-5.4, 9.6).
Vec2 ScreenMapping::logicalToWorld(Vec2 logical) const {
    return {cameraCentre_.x + (logical.x - logicalWidth / 2) * worldPerLogical_,
            cameraCentre_.y + (logicalHeight / 2 - logical.y) * worldPerLogical_};
}

Vec2 ScreenMapping::worldToLogical(Vec2 world) const {
    return {logicalWidth / 2 + (world.x - cameraCentre_.x) / worldPerLogical_,
            logicalHeight / 2 - (world.y - cameraCentre_.y) / worldPerLogical_};
}

Rect ScreenMapping::viewport() const {
    return {offset_.x, offset_.y, logicalWidth * scale_, logicalHeight * scale_};
}

Rect ScreenMapping::worldView() const {
    const float w = logicalWidth * worldPerLogical_, h = logicalHeight * worldPerLogical_;
    return {cameraCentre_.x - w / 2, cameraCentre_.y - h / 2, w, h};
}

} // namespace engine
