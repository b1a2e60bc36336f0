#pragma once
// Tweens: a move of an object's world position at a speed, a scaling of its local scale at a speed,
// and a punch of its position (a damped jolt along one axis). Linear easing, optional start delay,
// optional completion step naming an operation of the component that started the tween.
//
//   engine::tween::move(*gameObject(), StartingPos, 20).delay(0.3f).onComplete(this,
//   "ReachedDestinationEffect");
//
// Rules:
//  - A move lasts distance / speed; a scaling lasts |scale difference| / speed.
//  - One running motion per object and kind (move, scale, punch). A tween takes effect when it
//    starts (after its delay); it then cancels any running tween of the same object and kind,
//    whose completion never runs. Tweens still waiting out their delay are not running.
//  - A tween starts at the earliest on the frame after it was made; a zero-length one completes
//    on that frame and runs its completion.
//  - A tween is dropped, without completion, when its object or its owning component is destroyed.
//  - A punch composes with a move: it adds an offset that returns to zero.

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TweenKind { Move, Scale, Punch };

struct Tween {
    TweenKind kind = TweenKind::Move;
    Ref<GameObject> target;
    Vec3 to{};          // Move: world position; Scale: local scale; Punch: amplitude
    float speed = 0;    // Move and Scale
    float duration = 0; // Punch: given; Move and Scale: computed when it starts
    float delay = 0;
    Ref<Component> owner; // completion step runs on it
    std::string completion;
    bool hasOwner = false; // a tween made on behalf of a component is dropped with it

    // Run state.
    std::uint64_t createdFrame = 0;
    bool running = false;
    bool finished = false;
    std::uint64_t startFrame = 0;     // the frame it starts in, once its first frame has come; 0 before
    std::uint64_t durationFrames = 0; // once running
    std::uint64_t framesRun = 0;
    float elapsed = 0; // seconds: the frames run times the frame length
    Vec3 from{};
    Vec3 appliedOffset{}; // Punch: the offset currently added to the position
};

class TweenBuilder {
public:
    explicit TweenBuilder(Tween* t) : t_(t) {}
    TweenBuilder& delay(float seconds);
    TweenBuilder& onComplete(Component* owner, std::string op);

private:
    Tween* t_;
};

class Tweens {
public:
    TweenBuilder move(GameObject& obj, Vec3 worldTarget, float speed);
    TweenBuilder scale(GameObject& obj, Vec3 localTarget, float speed);
    TweenBuilder punch(GameObject& obj, Vec3 amplitude, float duration);

    // The frame that runs now: tweens made from here on count from it.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    // Keeps the time left of delays and motions when frames change length from `old` to `now`.
    void rebase(std::uint64_t frame, double old, double now);
    // Advances every tween by one frame of this length; completion steps run here, in creation order.
    void step(std::uint64_t frame, double frameSeconds);
    // Drops every tween, without completions (scene teardown).
    void clear();
    std::size_t activeCount() const;
    bool isRunning(const GameObject& obj, TweenKind kind) const;
    // Any tween of the object, of any kind, running or still waiting out its delay.
    bool isBusy(const GameObject& obj) const;

    // The punch offset at a fraction u of its time, for amplitude 1: starts upward at full
    // amplitude and rings down to exactly zero at u = 1.
    static float punchCurve(float u);

private:
    TweenBuilder add(std::unique_ptr<Tween> t);
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t frame_ = 0;
};

namespace tween {
// Shorthands on the current engine's tweens.
TweenBuilder move(GameObject& obj, Vec3 worldTarget, float speed);
TweenBuilder scale(GameObject& obj, Vec3 localTarget, float speed);
TweenBuilder punch(GameObject& obj, Vec3 amplitude, float duration);
} // namespace tween

} // namespace engine
