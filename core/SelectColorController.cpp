/*
 * Registers the colour id with the class builder by name.
 */
#include "core/SelectColorController.h"

void SelectColorController::Describe(engine::ClassBuilder<SelectColorController>& c) {
    c.field("selectColorId", &SelectColorController::selectColorId);
}
