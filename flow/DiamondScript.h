#pragma once
// One reward diamond: waits where it was scattered, then after its own random delay flies in a
// straight line to 120 units left of the end anchor, is removed and counts its landing. The 49th
// landing of a level, and every one after it, starts the move to the next level.

#include "base/Math.h"
#include "engine/Component.h"

class DiamondScript : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<DiamondScript>& c);

    void OnEnable() override;
    void Update() override;

    // Both are local positions in the diamond's parent.
    void SetLerpPosAndStart(engine::Vec2 startPos, engine::Vec2 endPos);

private:
    void StartLerp();
    void StartFlyingFunction();

    float t = 0;        // seconds flown so far
    float duration = 0; // seconds the whole flight takes
    bool startFlying = false;
    engine::Vec2 startingPos;
    engine::Vec2 destinationPos;
};
