#pragma once
// The dip: a tap on the dipping object sends the player's shape down into the paint, where one
// layer is painted, then back up after a pause, a bounce, and at the bounce's end the release of
// the masks chosen for the dip. Also the object's entrance and its exit and re-entry on a reset.
// The tween library keeps the motion state: one move per object, the newest wins.

#include "base/Math.h"
#include "core/DipperMotion.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class Controller;

class DipController : public engine::Component, public DipperMotion {
public:
    static void Describe(engine::ClassBuilder<DipController>& c);

    engine::Ref<Controller> controllerScript;
    engine::Vec3 MoveDownPos;  // world position at the bottom of the dip, in the paint
    engine::Vec3 StartingPos;  // world position at rest above the bucket
    engine::Vec3 OutScreenPos; // world position out of view, for a reset
    engine::Ref<engine::GameObject> particleObj;
    engine::Ref<engine::GameObject> drippingParticles;

    void Start() override;
    void OnTap() override;

    void MoveOutFromScreen() override;

private:
    void MoveDownFromTop();
    void MoveDownToFilColorPos(engine::Vec3 Pos);
    void ShowParticles();
    void ColorApplyAndMoveBack();
    void MoveUpToReachedBackPos();
    void ShowDrippingParticle();
    void ReachedDestinationEffect();
    void HideDripingParticles() override;
    void RemoveFrameMask();
};
