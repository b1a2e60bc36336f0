#pragma once
// The diamond balance and the level number as the player sees and changes them, and the buttons
// around them: play, sound, rate, home, and the two ways of skipping a level.

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}

class UI_Manager : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<UI_Manager>& c);

    engine::Ref<engine::Text> levelComplete_DiamondText;
    engine::Ref<engine::Text> levelNumber_GamePlay;
    engine::Ref<engine::Text> gameDiamondtext;
    bool IsgamePlayScreen = false;
    bool IsMainScreen = false;
    engine::Ref<engine::GameObject> onOffBttn1;
    // The notice that the skip's video closed before its end skips nothing ("Watch to the end to
    // skip"), shown for two seconds.
    engine::Ref<engine::GameObject> skipVideoClosedNotice;

    // Marked by the ad network's reward handler at the start of a frame (they live in RewardFlags).
    static bool& watchVideoFromSkipBttn;
    static bool& GiveReward_SkipWatchVideo;

    // The screen's balance and sound button from its first frame on, which is drawn before the
    // start steps run (a level that follows a skip, a menu reached with sound off).
    void Awake() override;
    void Start() override;
    void Update() override;

    void AddLevel();
    void AddDiamonds(int diamonds);
    void SpendDiamonds(int diamonds);
    int GetDiamonds();
    void UpdateDiamonds();
    void UpdateLevelText();
    void PlayButton();
    void RateButton();
    void SoundOnOff(engine::GameObject* onOffBttn);
    void LoadHomeScene();
    void SkipBtn_WatchVideo(engine::GameObject* noVideoAvailable);
    void SkipBtn_SpendDiamonds();
    // A skip button takes a press: the level is neither won nor skipped yet.
    bool SkipOffered() const;
    // The skip's video closed before its end (the game manager tells, as it takes the close).
    void SkipVideoClosedEarly();

private:
    engine::Routine AddDiamondss(int numOfDia);
    bool SpendGems(int numOfDiamonds); // false when the balance is below the amount
    void CloseNoVideoTosteMessage();
    void HideVideoClosedNotice();
    void SkipThisLevel();
    void showScreenState();

    engine::Ref<engine::GameObject> noVideo;
    // Diamonds already stored that the panel's label has not counted up to yet.
    int diamondsStillCounting = 0;
};
