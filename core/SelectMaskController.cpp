/*
 * Registers the mask id with the class builder by name.
 */
#include "core/SelectMaskController.h"

void SelectMaskController::Describe(engine::ClassBuilder<SelectMaskController>& c) {
    c.field("SelectMaskId", &SelectMaskController::SelectMaskId);
}
