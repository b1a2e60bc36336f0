/*
 * Exposes the frame mask's id, start position and removal to the engine; removal destroys the
 * whole object, not just this component.
 */
#include "core/DiyFrameMaskController.h"

#include "engine/Engine.h"

void DiyFrameMaskController::Describe(engine::ClassBuilder<DiyFrameMaskController>& c) {
    c.field("DiyFrameMaskId", &DiyFrameMaskController::DiyFrameMaskId)
        .field("StartPos", &DiyFrameMaskController::StartPos)
        .op("SelftDestory", &DiyFrameMaskController::SelftDestory);
}

void DiyFrameMaskController::SelftDestory() {
    engine::Destroy(gameObject());
}
