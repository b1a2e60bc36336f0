/*
 * Alters canvas items to show the state of their control. applyTo searches from the item's object
 * upwards for a running Button, then greys the item, shows it pressed or leaves it alone; apply
 * does this to a copy.
 */
#include "engine/ControlLook.h"

#include "engine/GameObject.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"

namespace engine {

namespace {

Color shaded(Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

// The centre of the control's own box: its Image's, else its Text's, else the item's.
Vec2 centreOf(const Button& control, const DrawItem& item) {
    // The button's own box is preferred, so a label and its background shrink about one point and
    // keep their arrangement.
    GameObject* obj = control.gameObject();
    Component* box = obj->GetComponent<Image>();
    if (!box) box = obj->GetComponent<Text>();
    if (box)
        if (auto area = DrawList::areaOf(*box)) return area->centre();
    return item.area.centre();
}

Quad shrunk(const Quad& q, Vec2 about, float scale) {
    Quad out;
    // At scale 0.94 a corner 2 units from `about` ends 1.88 away.
    for (std::size_t k = 0; k < 4; ++k)
        out.corners[k] = about + (q.corners[k] - about) * scale;
    return out;
}

} // namespace

Button* ControlLook::controlOf(GameObject* obj) {
    // A destroyed or switched-off Button is passed over, and the search goes on to the parents.
    for (; obj; obj = obj->parent())
        if (auto* button = obj->GetComponent<Button>();
            button && !button->isDestroyed() && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

DrawItem ControlLook::apply(const DrawItem& item, const Button* pressed) {
    DrawItem out = item;
    applyTo(out, pressed);
    return out;
}

void ControlLook::applyTo(DrawItem& item, const Button* pressed) {
    if (!item.onCanvas || !item.object) return;
    const Button* control = controlOf(item.object);
    if (!control) return;
    // Tested first, so a held control that is not interactable is greyed, not shrunk.
    if (!control->interactable) {
        item.tint = shaded(item.tint, disabledShade, disabledAlpha);
        item.look = DrawItem::Look::NotInteractable;
    } else if (control == pressed) {
        // Read before the quad and area change, since centreOf may fall back on item.area.
        const Vec2 centre = centreOf(*control, item);
        item.tint = shaded(item.tint, pressedShade, 1);
        item.quad = shrunk(item.quad, centre, pressedScale);
        item.area = shrunk(item.area, centre, pressedScale);
        item.textHeight = item.textHeight * pressedScale;
        item.look = DrawItem::Look::Pressed;
    }
}

} // namespace engine
