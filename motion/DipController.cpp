/*
 * Runs the dip as a chain in which each finished tween starts the next step by operation name. A
 * tap starts the descent; the bottom has Controller paint and then starts the rise; arrival at the
 * rest position starts the bounce, whose end has Controller drop the masks. The entrance joins the
 * chain at that arrival, so it bounces too. Particles and drips run on Invoke timers beside the
 * moves.
 */
#include "motion/DipController.h"

#include "base/Log.h"
#include "core/Controller.h"
#include "core/GamePlayRegistry.h"
#include "engine/Tween.h"
#include "engine/components/AudioSource.h"
#include "shell/AppController.h"

namespace {
constexpr float dipSpeed = 20;           // units per second, down, up and on entrance
constexpr float exitSpeed = 25;          // units per second, off screen on a reset
constexpr float pauseAtBottom = 0.3f;    // seconds in the paint before rising
constexpr float particlesAfter = 0.05f;  // seconds into the descent
constexpr float dripsAfter = 0.1f;       // seconds after the layer is painted
// Longer than the 0.8 s bounce, so the drips stay about 0.5 s after RemoveFrameMask has run.
constexpr float dripsHiddenAfter = 1.3f; // seconds after the bounce begins
constexpr engine::Vec3 bounceAmplitude{0, 0.9f, 0};
constexpr float bounceSeconds = 0.8f;
} // namespace

void DipController::Describe(engine::ClassBuilder<DipController>& c) {
    // The names given to onComplete and Invoke below are these op names, so the strings have to
    // stay the same in both places.
    c.field("controllerScript", &DipController::controllerScript)
        .field("MoveDownPos", &DipController::MoveDownPos)
        .field("StartingPos", &DipController::StartingPos)
        .field("OutScreenPos", &DipController::OutScreenPos)
        .field("particleObj", &DipController::particleObj)
        .field("drippingParticles", &DipController::drippingParticles)
        .op("MoveOutFromScreen", &DipController::MoveOutFromScreen)
        .op("MoveDownFromTop", &DipController::MoveDownFromTop)
        .op("ShowParticles", &DipController::ShowParticles)
        .op("ColorApplyAndMoveBack", &DipController::ColorApplyAndMoveBack)
        .op("MoveUpToReachedBackPos", &DipController::MoveUpToReachedBackPos)
        .op("ShowDrippingParticle", &DipController::ShowDrippingParticle)
        .op("ReachedDestinationEffect", &DipController::ReachedDestinationEffect)
        .op("HideDripingParticles", &DipController::HideDripingParticles)
        .op("RemoveFrameMask", &DipController::RemoveFrameMask);
}

void DipController::Start() {
    MoveDownFromTop();
}

void DipController::OnTap() {
    if (GamePlayRegistry::isGameOver) return;
    engine::log::info("DipController: dip");
    MoveDownToFilColorPos(MoveDownPos);
    // The clip belongs to the current registry, so without one the dip still runs, only silently.
    if (AppController::isSound && GamePlayRegistry::current)
        if (auto* source = gameObject()->GetComponent<engine::AudioSource>())
            source->playOneShot(GamePlayRegistry::current->dipSound);
}

void DipController::MoveDownFromTop() {
    engine::tween::move(*gameObject(), StartingPos, dipSpeed).onComplete(this, "ReachedDestinationEffect");
}

void DipController::MoveDownToFilColorPos(engine::Vec3 Pos) {
    engine::tween::move(*gameObject(), Pos, dipSpeed).onComplete(this, "ColorApplyAndMoveBack");
    Invoke("ShowParticles", particlesAfter);
}

void DipController::ShowParticles() {
    if (particleObj) particleObj->SetActive(true);
}

void DipController::ColorApplyAndMoveBack() {
    engine::log::info("DipController: in the paint");
    // Painting comes before the rise, while the shape is still at the bottom. The rise starts even
    // without a Controller, so the object does not stay down.
    if (controllerScript) controllerScript->DipColorApply();
    MoveUpToReachedBackPos();
}

void DipController::MoveUpToReachedBackPos() {
    // Both delays count from this call: the drips appear at 0.1 s, while the 0.3 s pause still
    // holds the shape in the paint.
    Invoke("ShowDrippingParticle", dripsAfter);
    engine::tween::move(*gameObject(), StartingPos, dipSpeed)
        .delay(pauseAtBottom)
        .onComplete(this, "ReachedDestinationEffect");
}

void DipController::ShowDrippingParticle() {
    if (drippingParticles) drippingParticles->SetActive(true);
}

void DipController::ReachedDestinationEffect() {
    engine::tween::punch(*gameObject(), bounceAmplitude, bounceSeconds).onComplete(this, "RemoveFrameMask");
    Invoke("HideDripingParticles", dripsHiddenAfter);
    if (particleObj) particleObj->SetActive(false);
}

void DipController::HideDripingParticles() {
    if (drippingParticles) drippingParticles->SetActive(false);
}

void DipController::RemoveFrameMask() {
    engine::log::info("DipController: bounce over, releasing the masks");
    // This also follows an entrance, when no dip came before it, so the release has to accept
    // being called with nothing painted.
    if (controllerScript) controllerScript->RemoveAll_DiyFrameMaskPref();
}

void DipController::MoveOutFromScreen() {
    // The end of the exit starts the entrance, so one call takes the object out and back to rest.
    engine::tween::move(*gameObject(), OutScreenPos, exitSpeed).onComplete(this, "MoveDownFromTop");
}
