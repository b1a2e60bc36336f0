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
//
// The engine keeps one Pointer (Engine::pointer()) for the control a finger holds down, which the
// frame draws pressed (DrawList, ControlLook). What is held is the input's to decide (the window's
// input holds a control while a press that began on it stays over it); the engine only keeps it.

#include "base/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class Button;
class Collider;
class DrawList;
class Engine;
class GameObject;

struct PointerHit {
    enum class Kind { Nothing, Control, Collider };

    Kind kind = Kind::Nothing;
    GameObject* object = nullptr; // what receives the tap
    Button* button = nullptr;     // Control: the control (perhaps not interactable)
    Collider* collider = nullptr; // Collider: the area that was hit
};

class Pointer {
public:
    explicit Pointer(const Engine& engine) : engine_(engine) {}

    // What a finger at the logical point would touch now.
    static PointerHit hitAt(const Engine& engine, Vec2 logicalPoint);
    // Touches it: the hit's object is queued for the engine's next tap phase.
    static PointerHit tap(Engine& engine, Vec2 logicalPoint);
    // Touches each point in turn, as tap() would, hit-testing them all against one layout.
    static void tapAll(Engine& engine, const std::vector<Vec2>& logicalPoints);

    // A finger goes down at the logical point and stays: the control a tap there would press is
    // held; anything else holds nothing. Returns what is under the finger.
    PointerHit holdAt(Vec2 logicalPoint);
    // Holds this control (null: none), until the next call.
    void hold(Button* control);
    void letGo() { hold(nullptr); }
    // The control held down, while it lives; null when none is.
    Button* held() const;

private:
    static PointerHit hitIn(const Engine& engine, const DrawList& frame, Vec2 logicalPoint);

    const Engine& engine_;
    Ref<Button> held_;
};

} // namespace engine
