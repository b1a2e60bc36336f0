/*
 * Moves and scales the bucket with tweens chained by operation name: when one ends, onComplete
 * calls the method named in its string. The out-and-back and the colour pop are each two such
 * tweens, the second started by the end of the first.
 */
#include "motion/BucketController.h"

#include "engine/Tween.h"

namespace {
constexpr float slideSpeed = 20; // units per second
constexpr float outSpeed = 50;   // units per second
constexpr float popSpeed = 20;   // scale units per second
} // namespace

void BucketController::Describe(engine::ClassBuilder<BucketController>& c) {
    // MoveToDestinationPos and Reset_PreviousScale are also the strings given to onComplete below,
    // so a rename has to change both places.
    c.field("StartPosition", &BucketController::StartPosition)
        .field("DestinationPos", &BucketController::DestinationPos)
        .op("MoveToDestinationPos", &BucketController::MoveToDestinationPos)
        .op("MoveOutToColorFilPosAndCallBackAtDestinationPos",
            &BucketController::MoveOutToColorFilPosAndCallBackAtDestinationPos)
        .op("LocalScalOnChangeColor", &BucketController::LocalScalOnChangeColor)
        .op("Reset_PreviousScale", &BucketController::Reset_PreviousScale);
}

void BucketController::Start() {
    // Taken before any pop can start; a later reading could catch the bucket part-way shrunk.
    LocaScaleMe = gameObject()->localScale();
    MoveToDestinationPos();
}

void BucketController::MoveToDestinationPos() {
    engine::tween::move(*gameObject(), DestinationPos, slideSpeed);
}

void BucketController::MoveOutToColorFilPosAndCallBackAtDestinationPos() {
    engine::tween::move(*gameObject(), StartPosition, outSpeed).onComplete(this, "MoveToDestinationPos");
}

void BucketController::LocalScalOnChangeColor() {
    engine::tween::scale(*gameObject(), {0, 0, 0}, popSpeed).onComplete(this, "Reset_PreviousScale");
}

void BucketController::Reset_PreviousScale() {
    engine::tween::scale(*gameObject(), LocaScaleMe, popSpeed);
}
