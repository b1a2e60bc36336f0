#pragma once
// How an interface item looks as part of a control (its object or nearest parent carries a
// running Button, as the Pointer decides what a tap presses): a control that is not interactable
// is greyed, its colour darkened and made more transparent; the control a finger is holding down
// looks pressed, a little darker and shrunk about the centre of its own box. Items of no control,
// world sprites and particles are drawn as they are. DrawList::build applies it to every item.

#include "engine/DrawList.h"

namespace engine {

class Button;
class GameObject;

class ControlLook {
public:
    static constexpr float disabledShade = 0.55f; // colour multiplier of a control that is not interactable
    static constexpr float disabledAlpha = 0.7f;  // and of its alpha
    static constexpr float pressedShade = 0.85f;
    static constexpr float pressedScale = 0.94f;

    // The control the object's items belong to; null when none.
    static Button* controlOf(GameObject* obj);
    // The item as it is drawn while `pressed` (may be null) is held down, its `look` saying which.
    static DrawItem apply(const DrawItem& item, const Button* pressed);
    // The same, in place: a frame's items are changed where they lie, not copied.
    static void applyTo(DrawItem& item, const Button* pressed);
};

} // namespace engine
