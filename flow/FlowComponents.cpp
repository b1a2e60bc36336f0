/*
 * Binds each flow component class to the name string that scene files use for it, in one function
 * run against the registry passed in.
 */
#include "flow/FlowComponents.h"

#include "engine/ClassInfo.h"
#include "flow/ColourSymbols.h"
#include "flow/DiamondScript.h"
#include "flow/FirstTimeHints.h"
#include "flow/GameManager.h"
#include "flow/MenuProgress.h"
#include "flow/SettingsPanel.h"
#include "flow/SkipButtonScript.h"
#include "flow/UI_Manager.h"

// The strings are a contract with saved scenes: renaming a class leaves them as they are, or
// scenes that name it stop finding it.
void registerFlowComponents(engine::ClassRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<UI_Manager>("UI_Manager");
    registry.add<DiamondScript>("DiamondScript");
    registry.add<SkipButtonScript>("SkipButtonScript");
    registry.add<MenuProgress>("MenuProgress");

    // First-time hints, colour-blind symbols and the settings panel.
    registry.add<FirstTimeHints>("FirstTimeHints");
    registry.add<ColourSymbols>("ColourSymbols");
    registry.add<SettingsPanel>("SettingsPanel");
}
