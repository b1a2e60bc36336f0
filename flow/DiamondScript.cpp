/*
 * Flies one diamond in a straight line: SetLerpPosAndStart stores both ends and schedules
 * StartLerp by its registered name, StartLerp raises a flag, and Update then moves the diamond
 * each frame until the time is up.
 */
#include "flow/DiamondScript.h"

#include "engine/Engine.h"
#include "flow/GameManager.h"

#include <algorithm>

namespace {
constexpr int landingsToFinish = 49;
constexpr float landingLeftOfAnchor = 120;
} // namespace

void DiamondScript::Describe(engine::ClassBuilder<DiamondScript>& c) {
    c.op("StartLerp", &DiamondScript::StartLerp);
}

void DiamondScript::OnEnable() {
    duration = engine::engine().random().range(0.1f, 0.5f);
}

void DiamondScript::Update() {
    if (startFlying) StartFlyingFunction();
}

void DiamondScript::SetLerpPosAndStart(engine::Vec2 startPos, engine::Vec2 endPos) {
    destinationPos = {endPos.x - landingLeftOfAnchor, endPos.y};
    startingPos = startPos;
    Invoke("StartLerp", engine::engine().random().range(0.1f, 1.0f));
}

void DiamondScript::StartLerp() {
    startFlying = true;
}

void DiamondScript::StartFlyingFunction() {
    t += engine::engine().deltaTime();
    // With a duration of 0.2 and t at 0.25 the ratio 1.25 is clamped to 1, so a long last frame
    // sets the diamond on its destination, not past it.
    const float u = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    const engine::Vec2 at = startingPos + (destinationPos - startingPos) * u;
    gameObject()->setLocalPosition({at.x, at.y, 0});
    if (t > duration) {
        t = 0;
        startFlying = false;
        engine::Destroy(gameObject());
        ++GameManager::diamondSpawned;
        if (GameManager::diamondSpawned >= landingsToFinish && GameManager::instance)
            GameManager::instance->LevelComplete();
    }
}
