#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/FrameTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Half-periods of the punch's ring-down: three full swings.
constexpr float punchHalfSwings = 6;

float undampedPunch(float u) {
    return (1 - u) * std::sin(punchHalfSwings * std::numbers::pi_v<float> * u);
}

// Height of the first swing of the undamped curve, where its slope is zero:
// tan(k*pi*u) = k*pi*(1 - u), found by bisection on the slope within the first quarter period.
float firstPeak() {
    const float kpi = punchHalfSwings * std::numbers::pi_v<float>;
    auto slope = [kpi](float u) { return -std::sin(kpi * u) + (1 - u) * kpi * std::cos(kpi * u); };
    float lo = 0, hi = 0.5f / punchHalfSwings;
    for (int i = 0; i < 60; ++i) {
        float mid = (lo + hi) / 2;
        (slope(mid) > 0 ? lo : hi) = mid;
    }
    return undampedPunch((lo + hi) / 2);
}

bool isAlive(const Tween& t) {
    return t.target.live() && (!t.hasOwner || t.owner.live());
}
} // namespace

TweenBuilder& TweenBuilder::delay(float seconds) {
    t_->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenBuilder& TweenBuilder::onComplete(Component* owner, std::string op) {
    t_->owner = Ref<Component>(owner);
    t_->completion = std::move(op);
    t_->hasOwner = owner != nullptr;
    return *this;
}

namespace {
std::unique_ptr<Tween> made(TweenKind kind, GameObject& obj, Vec3 to) {
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->target = Ref<GameObject>(&obj);
    t->to = to;
    return t;
}
} // namespace

TweenBuilder Tweens::move(GameObject& obj, Vec3 worldTarget, float speed) {
    auto t = made(TweenKind::Move, obj, worldTarget);
    t->speed = speed;
    return add(std::move(t));
}

TweenBuilder Tweens::scale(GameObject& obj, Vec3 localTarget, float speed) {
    auto t = made(TweenKind::Scale, obj, localTarget);
    t->speed = speed;
    return add(std::move(t));
}

TweenBuilder Tweens::punch(GameObject& obj, Vec3 amplitude, float duration) {
    auto t = made(TweenKind::Punch, obj, amplitude);
    t->duration = std::max(duration, 0.0f);
    return add(std::move(t));
}

TweenBuilder Tweens::add(std::unique_ptr<Tween> t) {
    t->createdFrame = frame_;
    Tween* raw = t.get();
    tweens_.push_back(std::move(t));
    return TweenBuilder(raw);
}

float Tweens::punchCurve(float u) {
    if (u <= 0 || u >= 1) return 0;
    static const float peak = firstPeak();
    return undampedPunch(u) / peak;
}

namespace {
// A punch leaves the position it was added to in `from`, so taking the offset off restores it
// exactly unless something else moved the object meanwhile.
void removePunchOffset(Tween& t) {
    GameObject* obj = t.target.get();
    if (!obj) return;
    if (obj->localPosition() == t.from + t.appliedOffset) {
        obj->setLocalPosition(t.from);
    } else {
        obj->setLocalPosition(obj->localPosition() - t.appliedOffset);
    }
    t.appliedOffset = {};
}

void addPunchOffset(Tween& t) {
    GameObject* obj = t.target.get();
    float u = t.duration > 0 ? std::min(t.elapsed / t.duration, 1.0f) : 1.0f;
    t.from = obj->localPosition();
    t.appliedOffset = t.to * Tweens::punchCurve(u);
    obj->setLocalPosition(t.from + t.appliedOffset);
}

void captureStart(Tween& t) {
    GameObject& obj = *t.target;
    switch (t.kind) {
    case TweenKind::Move:
        t.from = obj.worldPosition();
        t.duration = t.speed > 0 ? (t.to - t.from).length() / t.speed : 0;
        break;
    case TweenKind::Scale:
        t.from = obj.localScale();
        t.duration = t.speed > 0 ? (t.to - t.from).length() / t.speed : 0;
        break;
    case TweenKind::Punch:
        t.from = obj.localPosition();
        t.appliedOffset = {};
        break;
    }
}

void apply(Tween& t, bool done) {
    GameObject& obj = *t.target;
    float u = done || t.duration <= 0 ? 1.0f : t.elapsed / t.duration;
    switch (t.kind) {
    case TweenKind::Move:
        obj.setWorldPosition(done ? t.to : lerp(t.from, t.to, u));
        break;
    case TweenKind::Scale:
        obj.setLocalScale(done ? t.to : lerp(t.from, t.to, u));
        break;
    case TweenKind::Punch:
        break; // added after every move of the frame has run
    }
}
} // namespace

void Tweens::rebase(std::uint64_t frame, double old, double now) {
    auto left = [&](std::uint64_t frames) { return framesIn(static_cast<double>(frames) * old, now); };
    for (auto& t : tweens_) {
        if (t->finished) continue;
        if (t->running) {
            if (t->durationFrames > t->framesRun)
                t->durationFrames = t->framesRun + left(t->durationFrames - t->framesRun);
        } else if (t->startFrame > frame + 1) {
            t->startFrame = frame + 1 + left(t->startFrame - frame - 1);
        }
    }
}

void Tweens::step(std::uint64_t frame, double frameSeconds) {
    frame_ = frame;
    // Punch offsets come off first, so moves start from and write the un-jolted position.
    for (auto& t : tweens_)
        if (t->running && !t->finished && t->kind == TweenKind::Punch) removePunchOffset(*t);

    // Tweens whose time has come take effect before anything advances, in creation order; each
    // cancels the running one of its object and kind, which so moves no further this frame.
    for (auto& t : tweens_) {
        if (t->finished || t->running) continue;
        if (!isAlive(*t)) {
            t->finished = true;
            continue;
        }
        // A tween moves for the whole of its first frame, so it starts on the frame that begins once
        // its delay is over: a 0.3 s delay holds the object still for 0.3 s, as no delay holds it for none.
        if (t->startFrame == 0) t->startFrame = t->createdFrame + 1 + framesIn(t->delay, frameSeconds);
        if (frame < t->startFrame) continue;
        for (auto& other : tweens_)
            if (other != t && other->running && !other->finished && other->kind == t->kind &&
                other->target == t->target)
                other->finished = true;
        captureStart(*t);
        t->durationFrames = framesIn(t->duration, frameSeconds);
        t->running = true;
    }

    // Completion steps may add tweens (they wait for the next frame), destroy objects or clear
    // the list, so nothing here holds on to an element across a completion.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t->finished || !t->running) continue;
        if (!isAlive(*t)) {
            t->finished = true;
            continue;
        }
        ++t->framesRun;
        t->elapsed = static_cast<float>(static_cast<double>(t->elapsed) + frameSeconds);
        bool done = t->framesRun >= t->durationFrames;
        apply(*t, done);
        if (!done) continue;
        t->finished = true;
        if (!t->hasOwner || t->completion.empty()) continue;
        Ref<Component> owner = t->owner;
        std::string op = t->completion;
        if (owner.live()) owner->Call(op);
    }

    for (auto& t : tweens_)
        if (t->running && !t->finished && t->kind == TweenKind::Punch && isAlive(*t)) addPunchOffset(*t);

    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished; });
}

void Tweens::clear() {
    // Objects that outlive the tweens keep no jolt.
    for (auto& t : tweens_)
        if (t->running && !t->finished && t->kind == TweenKind::Punch) removePunchOffset(*t);
    tweens_.clear();
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return !t->finished; }));
}

bool Tweens::isRunning(const GameObject& obj, TweenKind kind) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
        return t->running && !t->finished && t->kind == kind && t->target.get() == &obj;
    });
}

bool Tweens::isBusy(const GameObject& obj) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
        return !t->finished && t->target.get() == &obj;
    });
}

namespace tween {
TweenBuilder move(GameObject& obj, Vec3 worldTarget, float speed) {
    return Engine::current().tweens().move(obj, worldTarget, speed);
}
TweenBuilder scale(GameObject& obj, Vec3 localTarget, float speed) {
    return Engine::current().tweens().scale(obj, localTarget, speed);
}
TweenBuilder punch(GameObject& obj, Vec3 amplitude, float duration) {
    return Engine::current().tweens().punch(obj, amplitude, duration);
}
} // namespace tween

} // namespace engine
