/*
 * Changes how a canvas item is drawn according to the button it belongs to: dimmed when the button
 * is not interactable, darkened or lightened and scaled when it is the pressed one. The button is
 * looked up through the item's parents, so a label or icon below it follows its state. The result
 * is a changed copy; the scene's objects are left alone.
 */
#include "platform/sdl/ControlLook.h"

#include "engine/GameObject.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"

namespace platform {

namespace {

engine::Color shaded(engine::Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

// The centre of the control's own box: its Image's, else its Text's, else the item's.
engine::Vec2 centreOf(const engine::Button& control, const engine::DrawItem& item) {
    engine::GameObject* obj = control.gameObject();
    engine::Component* box = obj->GetComponent<engine::Image>();
    // Text is tried only when there is no Image; an Image without an area leads straight to the
    // item's own centre.
    if (!box) box = obj->GetComponent<engine::Text>();
    if (box)
        if (auto area = engine::DrawList::areaOf(*box)) return area->centre();
    return item.area.centre();
}

// Moves each corner along its line to the given point: at scale 0.9, a corner 100 away ends up 90
// away.
engine::Quad shrunk(const engine::Quad& q, engine::Vec2 about, float scale) {
    engine::Quad out;
    for (std::size_t k = 0; k < 4; ++k) out.corners[k] = about + (q.corners[k] - about) * scale;
    return out;
}

} // namespace

// The search starts at the object itself. A destroyed or inactive button is passed over, so an
// active one further up can be found instead.
engine::Button* ControlLook::controlOf(engine::GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (auto* button = obj->GetComponent<engine::Button>(); button && !button->isDestroyed() && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

engine::DrawItem ControlLook::apply(const engine::DrawItem& item, const engine::Button* pressed) {
    if (!item.onCanvas || !item.object) return item;
    const engine::Button* control = controlOf(item.object);
    if (!control) return item;
    engine::DrawItem out = item;
    // Tested before the press, so a button that is not interactable looks the same whether held or
    // not.
    if (!control->interactable) {
        out.tint = shaded(item.tint, disabledShade, disabledAlpha);
    } else if (control == pressed) {
        // The control's centre rather than the item's, so that a label off to one side moves in
        // with the rest.
        const engine::Vec2 centre = centreOf(*control, item);
        out.tint = shaded(item.tint, pressedShade, 1);
        out.quad = shrunk(item.quad, centre, pressedScale);
        out.area = shrunk(item.area, centre, pressedScale);
        out.textHeight = item.textHeight * pressedScale;
    }
    return out;
}

} // namespace platform
