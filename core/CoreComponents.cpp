/*
 * Ties each puzzle component class to the text name scene files use for it, so renaming a string
 * here breaks scenes that still hold the old one.
 */
#include "core/CoreComponents.h"

#include "core/Controller.h"
#include "core/DipVerdictCue.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "core/ProgressDots.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "core/SelectionMarks.h"
#include "engine/ClassInfo.h"

void registerCoreComponents(engine::ClassRegistry& registry) {
    // GamePlayRegistry has no entry: its pure virtual steps mean it cannot be created itself.
    registry.add<LevelGenerator>("LevelGenerator");
    registry.add<Controller>("Controller");
    registry.add<SelectColorController>("SelectColorController");
    registry.add<SelectMaskController>("SelectMaskController");
    registry.add<DiyFrameMaskController>("DiyFrameMaskController");
    registry.add<SelectionMarks>("SelectionMarks");
    registry.add<ProgressDots>("ProgressDots");
    registry.add<DipVerdictCue>("DipVerdictCue");
}
