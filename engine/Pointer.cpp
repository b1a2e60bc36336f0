/*
 * Finds what lies under a screen point and either queues a tap for it or remembers it as held. A
 * point is mapped to the world through the frame's own view, then tried against canvas items by
 * controlAt, and only if no control takes it against the scene's colliders by colliderAt.
 * Hit-testing changes nothing in the engine; tap and tapAll queue the object of the hit, while
 * holdAt only sets held_.
 */
#include "engine/Pointer.h"

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScreenMapping.h"
#include "engine/components/Button.h"
#include "engine/components/Collider.h"
#include "engine/components/SpriteRenderer.h"

#include <limits>

namespace engine {

namespace {

// The control a drawn element belongs to: the nearest running Button on it or above it.
Button* controlOf(GameObject* obj) {
    // A destroyed or disabled button does not end the search; the walk goes on to the parents.
    for (; obj; obj = obj->parent())
        if (auto* button = obj->GetComponent<Button>();
            button && !button->isDestroyed() && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

PointerHit controlAt(const DrawList& frame, Vec2 world) {
    const auto& items = frame.items();
    // Walks backwards because later items are drawn over earlier ones, so the first match is the
    // topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->onCanvas || !it->area.contains(world)) continue;
        Button* button = controlOf(it->object);
        // A picture or text without a control is passed over, so a button drawn beneath it can
        // still be hit.
        if (!button) continue;
        PointerHit hit;
        hit.kind = PointerHit::Kind::Control;
        hit.object = button->gameObject();
        hit.button = button;
        return hit;
    }
    return {};
}

int drawingOrderOf(const GameObject& obj) {
    auto* r = obj.GetComponent<SpriteRenderer>();
    return r ? r->sortingOrder : 0;
}

PointerHit colliderAt(const Engine& engine, Vec2 world) {
    PointerHit best;
    int bestOrder = std::numeric_limits<int>::min();
    // Scene order: a later collider of the same order is on top, so it replaces the earlier.
    for (Collider* c : engine.findAll<Collider>()) {
        if (!c->isActiveAndEnabled() || !c->contains(world)) continue;
        const int order = drawingOrderOf(*c->gameObject());
        // Only a strictly lower order loses. Orders 0, 2, 2, 1 in scene order pick the third
        // collider: the second 2 replaces the first, and the 1 is skipped.
        if (best.collider && order < bestOrder) continue;
        best.kind = PointerHit::Kind::Collider;
        best.object = c->gameObject();
        best.collider = c;
        bestOrder = order;
    }
    return best;
}

} // namespace

PointerHit Pointer::hitAt(const Engine& engine, Vec2 logicalPoint) {
    return hitIn(engine, DrawList::buildForTouch(engine), logicalPoint);
}

PointerHit Pointer::hitIn(const Engine& engine, const DrawList& frame, Vec2 logicalPoint) {
    const DrawView& view = frame.view();
    const ScreenMapping mapping(ScreenMapping::logicalWidth, ScreenMapping::logicalHeight, view.centre,
                                view.orthographicSize);
    const Vec2 world = mapping.logicalToWorld(logicalPoint);
    if (PointerHit control = controlAt(frame, world); control.kind != PointerHit::Kind::Nothing)
        return control;
    return colliderAt(engine, world);
}

PointerHit Pointer::tap(Engine& engine, Vec2 logicalPoint) {
    PointerHit hit = hitAt(engine, logicalPoint);
    // Set for controls and colliders alike, so both are delivered the same way; a miss leaves it
    // null and queues nothing.
    if (hit.object) engine.queueTap(hit.object);
    return hit;
}

void Pointer::tapAll(Engine& engine, const std::vector<Vec2>& logicalPoints) {
    if (logicalPoints.empty()) return;
    // Taps only queue, so the screen is the same for each of them: laid out once.
    const DrawList frame = DrawList::buildForTouch(engine);
    for (const Vec2& point : logicalPoints)
        if (PointerHit hit = hitIn(engine, frame, point); hit.object) engine.queueTap(hit.object);
}

PointerHit Pointer::holdAt(Vec2 logicalPoint) {
    const PointerHit hit = hitAt(engine_, logicalPoint);
    // A collider or a miss passes null, which also lets go of a control held before.
    hold(hit.kind == PointerHit::Kind::Control ? hit.button : nullptr);
    return hit;
}

void Pointer::hold(Button* control) {
    held_ = control;
}

Button* Pointer::held() const {
    // live() turns false as soon as destruction is asked for, so a button waiting for the end of
    // the frame no longer counts as held.
    return held_.live() ? held_.get() : nullptr;
}

} // namespace engine
