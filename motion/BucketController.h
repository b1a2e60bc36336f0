#pragma once
// The paint bucket's motions: it slides into place when the level starts, and pops (shrinks to
// nothing and grows back) each time the player picks a colour.

#include "base/Math.h"
#include "core/BucketMotion.h"
#include "engine/Component.h"

class BucketController : public engine::Component, public BucketMotion {
public:
    static void Describe(engine::ClassBuilder<BucketController>& c);

    engine::Vec3 StartPosition;  // world position the out-and-back goes to
    engine::Vec3 DestinationPos; // world position during play

    void Start() override;

    void MoveToDestinationPos();
    void MoveOutToColorFilPosAndCallBackAtDestinationPos();
    void LocalScalOnChangeColor() override;

private:
    void Reset_PreviousScale();

    // The scale every pop returns to, captured at the start: never the scale a pop began at, so
    // pops in quick succession cannot leave the bucket shrunk.
    engine::Vec3 LocaScaleMe;
};
