/*
 * Finds a world point on an object, converts it to window coordinates through the main camera and
 * queues a tap there. aimAt() tries the kinds of component in a fixed order and takes the first
 * that yields a point.
 */
#include "app/play/Finger.h"

#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/ScreenMapping.h"
#include "engine/components/Collider.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"

namespace {

// Empty both when the component is missing and when it has no area to draw, so aimAt() moves on to
// its next choice in either case.
template <class C> std::optional<engine::Vec2> centreOf(engine::GameObject& obj) {
    auto* c = obj.GetComponent<C>();
    if (!c) return std::nullopt;
    auto area = engine::DrawList::areaOf(*c);
    if (!area) return std::nullopt;
    return area->centre();
}

} // namespace

engine::Vec2 Finger::aimAt(engine::GameObject& obj) {
    if (auto p = centreOf<engine::Image>(obj)) return *p;
    if (auto p = centreOf<engine::Text>(obj)) return *p;
    const engine::Vec3 at = obj.worldPosition();
    if (obj.GetComponent<engine::Collider>()) return {at.x, at.y}; // the area is centred on its object
    if (auto p = centreOf<engine::SpriteRenderer>(obj)) return *p;
    return {at.x, at.y};
}

bool Finger::tap(engine::GameObject& obj) {
    const engine::ScreenSize screen = app_.screenSize();
    const auto mapping = engine::ScreenMapping::throughMainCamera(static_cast<float>(screen.width),
                                                                  static_cast<float>(screen.height));
    const engine::Vec2 logical = mapping.worldToLogical(aimAt(obj));
    // Tested in logical coordinates before anything is queued, so a false return leaves the input
    // untouched.
    if (!engine::ScreenMapping::onPicture(logical)) return false;
    const engine::Vec2 window = mapping.logicalToWindow(logical);
    input_.tap({window.x, window.y});
    return true;
}
