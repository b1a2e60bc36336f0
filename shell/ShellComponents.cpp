/*
 * Fills the given registry with the shell's component classes, pairing each type with the text
 * name that stands for it. It creates no component itself.
 */
#include "shell/ShellComponents.h"

#include "engine/ClassInfo.h"
#include "shell/Activatebtns.h"
#include "shell/AppearSlowly.h"
#include "shell/ConsentAccept.h"
#include "shell/DestroyFader.h"
#include "shell/LockedButtonHint.h"
#include "shell/MusicManager.h"
#include "shell/PanelDim.h"
#include "shell/PotraitKroScreneko.h"
#include "shell/QuitAPP.h"
#include "shell/RandomColor.h"
#include "shell/RandomGreetings_LevelComplete.h"
#include "shell/SelfDestroy.h"
#include "shell/SoundIcon.h"
#include "shell/splash.h"
#include "shell/toggleOnOff.h"

// The name is a string separate from the type, so renaming a class in C++ does not change the name
// that scene files use, and changing the string breaks scenes that still hold the old one. A new
// shell component needs its header included above and one add line here.
void registerShellComponents(engine::ClassRegistry& registry) {
    // App shell and audio.
    registry.add<splash>("splash");
    registry.add<QuitAPP>("QuitAPP");
    registry.add<PotraitKroScreneko>("PotraitKroScreneko");
    registry.add<toggleOnOff>("toggleOnOff");
    registry.add<ConsentAccept>("ConsentAccept");
    registry.add<Activatebtns>("Activatebtns");
    registry.add<LockedButtonHint>("LockedButtonHint");
    registry.add<MusicManager>("MusicManager");

    // Presentation effects.
    registry.add<AppearSlowly>("AppearSlowly");
    registry.add<RandomColor>("RandomColor");
    registry.add<RandomGreetings_LevelComplete>("RandomGreetings_LevelComplete");
    registry.add<SelfDestroy>("SelfDestroy");
    registry.add<DestroyFader>("DestroyFader");
    registry.add<SoundIcon>("SoundIcon");
    registry.add<PanelDim>("PanelDim");
}
