#pragma once
// The game-play scene's registry and the end of a level: the one instance every game-play
// component finds through `instance`, the per-level flags, the level-complete screen, the
// diamond reward and its flight, and the reload that starts the next level.

#include "base/Math.h"
#include "core/GamePlayRegistry.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

class UI_Manager;
namespace engine {
class AudioSource;
}

class GameManager : public GamePlayRegistry {
public:
    static void Describe(engine::ClassBuilder<GameManager>& c);

    // Scene references (the painting controller, the level generator, the reset button, the
    // canvas, the player's shape and the dip's sound are the registry's, which it inherits).
    engine::Ref<UI_Manager> ui_Manager;
    engine::Ref<engine::GameObject> levelComplete;
    engine::Ref<engine::GameObject> refImageTopObj;
    engine::Ref<engine::GameObject> rotatingBeam;
    engine::Ref<engine::GameObject> topDiamondPos;
    engine::Ref<engine::GameObject> startDiamondPos;
    engine::Ref<engine::GameObject> diamondPrefab;
    engine::Ref<engine::GameObject> rope;
    engine::Ref<engine::GameObject> ropeHook;
    std::shared_ptr<engine::AudioClip> continueBttnSound;
    std::shared_ptr<engine::AudioClip> levelCompleteSound;
    engine::Ref<engine::GameObject> continueBttn;
    // The panel's watch-video button, which looks used once its video has paid, and the notice
    // that a video closed before its end earns nothing ("Watch to the end to earn 150").
    engine::Ref<engine::GameObject> watchVideoBttn;
    engine::Ref<engine::GameObject> videoClosedNotice;
    engine::Ref<engine::GameObject> diamondObj;
    std::vector<engine::Ref<engine::GameObject>> diamondsList;
    engine::Ref<engine::GameObject> particlesPrefabe;

    // Process-wide state, across scene loads. The reward flags live with the ads (RewardFlags),
    // whose reward handler marks them at the start of a frame, on the main thread like the rest.
    struct RunState {
        engine::Ref<GameManager> instance;
        int diamondSpawned = 0;
        bool IsContinuePress = false;

        bool operator==(const RunState&) const = default;
    };
    static engine::Ref<GameManager>& instance;
    static bool& isFromLevelComplete;
    static bool& giveReward;
    static int& diamondSpawned;
    static constexpr int diamondCount = 50;

    void Awake() override; // the creation step
    void Update() override;

    void ReloadLevel();
    void SetGameOver() override;
    void WatchVideo_Button(engine::GameObject* noVideoAvailable);
    void ContinueButton();
    void GiveReward_WatchVideo();
    void GiveDiamondReward(int numOfDiamonds);
    void LevelComplete();
    void PlayOneShot(std::shared_ptr<engine::AudioClip> audioSound);
    void SpawnParticles(engine::Vec2 spawnPos);

    // The level's end, kept so that a level is counted once. The last layer judged right wins
    // the level at once (the panel follows two seconds later); from then on no skip takes a
    // press. A skip ends the level too: it pays (price 0 for a watched video) and raises "Level"
    // in one commit, and is refused when the level is already won or skipped or the balance is
    // below the price.
    void MarkLevelWon() override;
    // The interface manager's level caption.
    void UpdateLevelText() override;
    bool SkipOffered() const;
    bool SkipLevel(int price);

private:
    void ShowAd();
    void CloseNoVideoTosteMessage();
    void HideVideoClosedNotice();
    engine::Routine SpawnStars(int numOfDiamondss);

    static bool& IsContinuePress;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> noVideo;
    void setContinuePressable(bool pressable);
    bool continueHeldForVideo = false; // the watch-video button holds Continue until the video ends
    bool levelWon = false;
    bool levelCounted = false; // "Level" was raised for this level, by its win or a skip
};
