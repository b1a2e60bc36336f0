/*
 * Ties each component class to the name it is looked up by, in one run of calls on the registry it
 * is given. It keeps nothing itself, so everything registered lives in that registry. A new
 * component needs both its header above, since add is instantiated with the class, and a line in
 * the function below.
 */
#include "app/GameComponents.h"

#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "core/Controller.h"
#include "core/DipVerdictCue.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "core/ProgressDots.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "core/SelectionMarks.h"
#include "engine/ClassInfo.h"
#include "flow/ColourSymbols.h"
#include "flow/DiamondScript.h"
#include "flow/FirstTimeHints.h"
#include "flow/GameManager.h"
#include "flow/MenuProgress.h"
#include "flow/SettingsPanel.h"
#include "flow/SkipButtonScript.h"
#include "flow/UI_Manager.h"
#include "motion/BucketController.h"
#include "motion/DipController.h"
#include "shell/Activatebtns.h"
#include "shell/AppearSlowly.h"
#include "shell/ConsentAccept.h"
#include "shell/DestroyFader.h"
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

// Each string repeats its class's name letter for letter. The compiler does not compare the two,
// so renaming a class here without its string still builds, and changing a string breaks the scene
// files that use the old one.
void registerGameComponents(engine::ClassRegistry& registry) {
    // Puzzle core.
    registry.add<LevelGenerator>("LevelGenerator");
    registry.add<Controller>("Controller");
    registry.add<SelectColorController>("SelectColorController");
    registry.add<SelectMaskController>("SelectMaskController");
    registry.add<DiyFrameMaskController>("DiyFrameMaskController");
    registry.add<SelectionMarks>("SelectionMarks");
    registry.add<ProgressDots>("ProgressDots");
    registry.add<DipVerdictCue>("DipVerdictCue");

    // Dip and bucket animation.
    registry.add<DipController>("DipController");
    registry.add<BucketController>("BucketController");

    // Game flow and currency.
    registry.add<GameManager>("GameManager");
    // The underscore belongs to the registered name, as it does in the other names below that have
    // one.
    registry.add<UI_Manager>("UI_Manager");
    registry.add<DiamondScript>("DiamondScript");
    registry.add<SkipButtonScript>("SkipButtonScript");
    registry.add<MenuProgress>("MenuProgress");

    // First-time hints, colour-blind symbols and the settings panel.
    registry.add<FirstTimeHints>("FirstTimeHints");
    registry.add<ColourSymbols>("ColourSymbols");
    registry.add<SettingsPanel>("SettingsPanel");

    // Advertising and cross-promotion.
    registry.add<GoogleMobileAdsDemoScript>("GoogleMobileAdsDemoScript");
    registry.add<CP_AdsManager>("CP_AdsManager");
    registry.add<FetchAdsData>("FetchAdsData");

    // App shell and audio.
    registry.add<splash>("splash");
    registry.add<QuitAPP>("QuitAPP");
    registry.add<PotraitKroScreneko>("PotraitKroScreneko");
    registry.add<toggleOnOff>("toggleOnOff");
    registry.add<ConsentAccept>("ConsentAccept");
    registry.add<Activatebtns>("Activatebtns");
    registry.add<MusicManager>("MusicManager");

    // Presentation effects.
    registry.add<AppearSlowly>("AppearSlowly");
    registry.add<RandomColor>("RandomColor");
    registry.add<RandomGreetings_LevelComplete>("RandomGreetings_LevelComplete");
    registry.add<SelfDestroy>("SelfDestroy");
    registry.add<DestroyFader>("DestroyFader");
    registry.add<SoundIcon>("SoundIcon");
    // The groups are there for the reader only: every call has the same form, whichever group it
    // stands in.
    registry.add<PanelDim>("PanelDim");
}
