#pragma once
// Where a finger's tap goes. A tap at a logical screen point (see ScreenMapping) reaches:
//   1. the topmost interface control under it: the topmost Image or Text that the frame draws
//      (DrawList) whose box holds the point and that belongs to a control, that is, whose object
//      or nearest parent carries a running Button (an icon or a label on a button is part of it).
//      The button is pressed; one that is not interactable still takes the tap, does nothing,
//      and so shields what lies below it. Pictures and texts of no control let taps through;
//   2. otherwise the topmost Collider, running, whose area holds the point in the world: the one
//      whose object's SpriteRenderer draws highest (an object without one counts as order 0),
//      equal orders going to the later in hierarchy order. Its object gets the tap (OnTap);
//   3. otherwise nothing.
// tap() only decides and queues: the engine delivers the tap to the object in the tap phase of
// its next step (a Button presses itself when its object is tapped), so taps and presses happen
// in the order they were made, inside the frame.

#include "engine/Math.h"

namespace engine {

class Button;
class Collider;
class Engine;
class GameObject;

struct PointerHit {
    enum class Kind { Nothing, Control, Collider };

    Kind kind = Kind::Nothing;
    GameObject* object = nullptr;     // what receives the tap
    Button* button = nullptr;         // Control: the control (perhaps not interactable)
    Collider* collider = nullptr;     // Collider: the area that was hit
};

class Pointer {
  public:
    // What a finger at the logical point would touch now.
    static PointerHit hitAt(const Engine& engine, Vec2 logicalPoint);
    // Touches it: the hit's object is queued for the engine's next tap phase.
    static PointerHit tap(Engine& engine, Vec2 logicalPoint);
};

} // namespace engine
