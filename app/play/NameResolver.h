#pragma once
// What a script's NAME stands for: one of the aliases below, or else a scene object's path from
// its root ("Canvas/Panel/Ok").
//
// Aliases are found from the game's own references, so they follow the scenes as they change:
//   dipper            the dipping object (Controller::MainBallHolder_Parent)
//   color0..color3    the pressable part of colour button k (LevelGenerator::SelectColorBtnArry[k], child 0)
//   mask0..mask2      mask button k (LevelGenerator::SelectFramMaskBtnArry[k])
//   and the controls found by the operation their Button runs (binding), the shown one first:
//   reset             resetLevel                 continue       ContinueButton
//   watch-video       WatchVideo_Button          skip-diamonds  SkipBtn_SpendDiamonds
//   skip-video        SkipBtn_WatchVideo         home           LoadHomeScene
//   play              PlayButton                 sound          SoundOnOff
//   rate              RateButton (UI_Manager's)  consent-toggle ToggleClicked
//   accept            AcceptConsent
//   and the cross-promotion's (CP_AdsManager's):
//   cp-click          ClickInterstitial          cp-close       CancelInterstitial
//   banner            ClickBanner                rate-us        RateButton (the rate-us dialog's)
//   rate-us-close     CloseRateUsDB
//   settings          OpenSettings               settings-done  CloseSettings
//   color-blind       ToggleColorBlindMode       hint-card      DismissMaskCard
// reset and continue fall back to GameManager's resetBttn and continueBttn when no button binds
// them, accept to the consent toggle's `accepted` button.

#include <string>

namespace engine {
class GameObject;
}

struct Resolved {
    engine::GameObject* object = nullptr;
    std::string error; // why nothing was found: an unknown name, or a known one absent from this scene
};

class NameResolver {
public:
    static Resolved resolve(const std::string& name);
    static bool isAlias(const std::string& name);
};
