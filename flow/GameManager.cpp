/*
 * Runs the end of a level from the win to the reload. SetGameOver shows the panel and counts the
 * level; from there ContinueButton pays 50 diamonds, or WatchVideo_Button plays a video whose
 * reward Update pays as 150. Both payments go through GiveDiamondReward, which hands the amount to
 * the interface manager and starts SpawnStars, the routine that scatters diamonds and sends them
 * flying. The ad side reports back through RewardFlags, which Update reads and clears. State in
 * the run slot outlives a scene load, while levelWon and levelCounted start false with each new
 * instance.
 */
#include "flow/GameManager.h"

#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "ads/RewardedVideo.h"
#include "ads/UtilityAds_Cp.h"
#include "base/Log.h"
#include "base/RunState.h"
#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "core/Progress.h"
#include "engine/Engine.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "flow/DiamondScript.h"
#include "flow/UI_Manager.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shell/MusicManager.h"

#include <utility>

namespace {

// The static references below bind to members of this slot, so it has to stay above them: statics
// in one source file are initialised from top to bottom.
engine::RunStateSlot<GameManager::RunState> levelFlow("GameManager");

} // namespace

engine::Ref<GameManager>& GameManager::instance = levelFlow.value.instance;
// This and giveReward are second names for the ads' own flags, not copies, so a write on either
// side is seen by the other at once.
bool& GameManager::isFromLevelComplete = RewardFlags::isFromLevelComplete;
bool& GameManager::giveReward = RewardFlags::giveReward;
int& GameManager::diamondSpawned = levelFlow.value.diamondSpawned;
bool& GameManager::IsContinuePress = levelFlow.value.IsContinuePress;

namespace {

void report(const char* eventName) {
    if (auto* analytics = platform::services().analytics) analytics->report(eventName);
}

// An unset reference is skipped quietly, so a scene may leave out any object passed here.
void show(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

void setPressable(const engine::Ref<engine::GameObject>& obj, bool pressable) {
    if (obj)
        if (auto* button = obj->GetComponent<engine::Button>()) button->interactable = pressable;
}

// How long the notice that a video closed early stays up: long enough to read its one line.
constexpr float videoClosedNoticeSeconds = 2.0f;

engine::Vec2 flat(engine::Vec3 p) {
    return {p.x, p.y};
}

} // namespace

// The names handed to Invoke in this file are plain strings that match ops listed here, so
// renaming such a method means changing both places.
void GameManager::Describe(engine::ClassBuilder<GameManager>& c) {
    c.field("controller_Script", &GameManager::controller_Script)
        .field("levelGenerator_Script", &GameManager::levelGenerator_Script)
        .field("ui_Manager", &GameManager::ui_Manager)
        .field("levelComplete", &GameManager::levelComplete)
        .field("resetBttn", &GameManager::resetBttn)
        .field("mainCanvas", &GameManager::mainCanvas)
        .field("refImageTopObj", &GameManager::refImageTopObj)
        .field("rotatingBeam", &GameManager::rotatingBeam)
        .field("topDiamondPos", &GameManager::topDiamondPos)
        .field("startDiamondPos", &GameManager::startDiamondPos)
        .field("diamondPrefab", &GameManager::diamondPrefab)
        .field("rope", &GameManager::rope)
        .field("ropeHook", &GameManager::ropeHook)
        .field("mainShape", &GameManager::mainShape)
        .field("dipSound", &GameManager::dipSound)
        .field("continueBttnSound", &GameManager::continueBttnSound)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("continueBttn", &GameManager::continueBttn)
        .field("watchVideoBttn", &GameManager::watchVideoBttn)
        .field("videoClosedNotice", &GameManager::videoClosedNotice)
        .field("diamondObj", &GameManager::diamondObj)
        .field("diamondsList", &GameManager::diamondsList)
        .field("particlesPrefabe", &GameManager::particlesPrefabe)
        .op("ReloadLevel", &GameManager::ReloadLevel)
        .op("SetGameOver", &GameManager::SetGameOver)
        .op("WatchVideo_Button", &GameManager::WatchVideo_Button)
        .op("ContinueButton", &GameManager::ContinueButton)
        .op("GiveReward_WatchVideo", &GameManager::GiveReward_WatchVideo)
        .op("GiveDiamondReward", &GameManager::GiveDiamondReward)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("ShowAd", &GameManager::ShowAd)
        .op("CloseNoVideoTosteMessage", &GameManager::CloseNoVideoTosteMessage)
        .op("HideVideoClosedNotice", &GameManager::HideVideoClosedNotice);
}

void GameManager::Awake() {
    audioSource = gameObject()->GetComponent<engine::AudioSource>();
    // The flag is static and still true after the last level's Continue; left so, ContinueButton
    // would ignore its press on this level.
    IsContinuePress = false;
    if (MusicManager::instance) MusicManager::instance->PlayMusic();
    instance = this;
    // Code that knows just the base registry, such as the first-time hints, finds this object
    // through `current`; flow code uses `instance`.
    current = this;
    isGameOver = false;
    diamondSpawned = 0;
}

void GameManager::Update() {
    // Set by the ad network's reward handler at this frame's start; paid here.
    if (std::exchange(giveReward, false)) {
        // Dropped before the close is looked at below. If reward and close are both set in one
        // frame, the close then finds nothing held and shows no notice for a video that paid.
        // Continue stays unpressable after the payment; the landing diamonds move the level on
        // instead.
        continueHeldForVideo = false;
        setPressable(watchVideoBttn, false); // paid: it looks used until the panel leaves
        GiveDiamondReward(150);
    }
    // A video closed before its end pays nothing (a watched one's reward comes before its close):
    // Continue, held while it played, takes a press again, so the player is never left on the
    // panel with no way on, and a notice says what the video would have earned.
    const bool videoClosed = std::exchange(RewardFlags::rewardedVideoClosed, false);
    // The hold also tells whose video closed: it is set by the panel's button alone, so a close
    // without it goes to the skip button's handling if that started the video.
    if (videoClosed && continueHeldForVideo) {
        continueHeldForVideo = false;
        setContinuePressable(true);
        show(videoClosedNotice, true);
        Invoke("HideVideoClosedNotice", videoClosedNoticeSeconds);
    } else if (videoClosed && UI_Manager::watchVideoFromSkipBttn && ui_Manager) {
        ui_Manager->SkipVideoClosedEarly();
    }
}

void GameManager::setContinuePressable(bool pressable) {
    setPressable(continueBttn, pressable);
}

void GameManager::HideVideoClosedNotice() {
    show(videoClosedNotice, false);
}

void GameManager::ReloadLevel() {
    auto& e = engine::engine();
    e.LoadScene(e.activeSceneIndex());
}

void GameManager::SetGameOver() {
    // A reset and a second win within the two seconds before the panel bring a second call.
    if (isGameOver) return;
    report("Level Complete");
    RateUs::LevelWon();
    Invoke("ShowAd", 1.0f);
    PlayOneShot(levelCompleteSound);
    if (mainShape) SpawnParticles(flat(mainShape->worldPosition()));
    // Closes the guard at the top, so a second call in this scene neither reports, counts nor
    // plays anything again.
    isGameOver = true;
    if (ui_Manager) ui_Manager->UpdateDiamonds();
    if (mainShape)
        if (auto* won = mainShape->GetComponent<engine::Animator>()) won->setEnabled(true);
    show(rope, false);
    show(ropeHook, false);
    show(refImageTopObj, false);
    show(rotatingBeam, true);
    show(levelComplete, true);
    // The level is counted now, before any reward: leaving on the panel still moves on.
    if (!levelCounted && ui_Manager) {
        // A skip sets the same flag, so a win that arrives after a paid skip still shows the panel
        // but does not raise the level a second time.
        levelCounted = true;
        ui_Manager->AddLevel();
    }
}

void GameManager::UpdateLevelText() {
    if (ui_Manager) ui_Manager->UpdateLevelText();
}

void GameManager::MarkLevelWon() {
    levelWon = true;
}

bool GameManager::SkipOffered() const {
    return !levelWon && !levelCounted;
}

bool GameManager::SkipLevel(int price) {
    // The order matters: the offer is tested first, so a level already won or counted is never
    // charged, and a failed payment returns before levelCounted is set, which leaves the skip open
    // for another try.
    if (!SkipOffered() || !Progress::PayForSkip(price)) return false;
    levelCounted = true;
    return true;
}

void GameManager::ShowAd() {
    UtilityAds_Cp::ShowAds_CP();
}

void GameManager::WatchVideo_Button(engine::GameObject* noVideoAvailable) {
    noVideo = noVideoAvailable;
    // Marked before the video shows, so a reward that arrives at once finds where it came from.
    isFromLevelComplete = true;
    UI_Manager::watchVideoFromSkipBttn = false;
    if (RewardedVideo::IsVideoLoaded()) {
        // The hold and the cleared close flag are in place before the video is shown, so a close
        // reported during that call is kept for Update and not wiped here.
        setContinuePressable(false);
        continueHeldForVideo = true;
        RewardFlags::rewardedVideoClosed = false; // only this video's close counts
        RewardedVideo::ShowRewardBasedVideo();
        report("150 Rewarded Video Impression");
    } else {
        show(noVideo, true);
        report("150 Rewarded Video Not Available");
        Invoke("CloseNoVideoTosteMessage", 1.0f);
    }
}

void GameManager::CloseNoVideoTosteMessage() {
    show(noVideo, false);
}

void GameManager::ContinueButton() {
    // Nothing lowers this flag until the next Awake, so fast repeated presses pay 50 once, not 50
    // each.
    if (IsContinuePress) return;
    PlayOneShot(continueBttnSound);
    IsContinuePress = true;
    GiveDiamondReward(diamondCount);
}

void GameManager::GiveReward_WatchVideo() {
    GiveDiamondReward(150);
}

void GameManager::GiveDiamondReward(int numOfDiamonds) {
    engine::log::info("reward: ", numOfDiamonds, " diamonds");
    // The full amount is added before any diamond appears; the flight is only for show, so leaving
    // the scene midway does not reduce the reward.
    if (ui_Manager) ui_Manager->AddDiamonds(numOfDiamonds);
    StartRoutine(SpawnStars(numOfDiamonds));
}

engine::Routine GameManager::SpawnStars(int numOfDiamondss) {
    if (!diamondPrefab) {
        engine::log::info("GameManager: no diamond template; the reward diamonds are not shown");
        co_return;
    }
    auto& random = engine::engine().random();
    for (int k = 0; k < numOfDiamondss; ++k) {
        // Diamonds share the start anchor's parent because SetLerpPosAndStart takes local
        // positions in that parent. The end anchor's local position is passed unconverted, so it
        // must be in the same space.
        engine::GameObject* parent = startDiamondPos ? startDiamondPos->parent() : nullptr;
        engine::GameObject* diamond = engine::Instantiate(*diamondPrefab, parent);
        if (!diamond) co_return;
        diamondsList.emplace_back(diamond);
        diamond->setLocalPosition({0, 0, 0});
        // Scatters to the right of and below the parent's origin, up to 120 units each way.
        const float x = random.range(0.0f, 120.0f);
        const float y = random.range(-120.0f, 0.0f);
        diamond->setLocalPosition({x, y, 0});
        const float s = random.range(0.1f, 0.4f);
        diamond->setLocalScale({s, s, 0});
        // One diamond per frame: a reward of 150 takes 150 frames, about 2.5 seconds at 60 frames
        // a second, and no flight is started until the last one is out.
        co_await engine::NextFrame{};
    }
    if (!startDiamondPos || !topDiamondPos) {
        engine::log::info("GameManager: a diamond anchor is missing; the reward diamonds stay put");
        co_return;
    }
    const engine::Vec2 from = flat(startDiamondPos->localPosition());
    const engine::Vec2 to = flat(topDiamondPos->localPosition());
    // Entries stay in the list after a diamond lands and is removed, so each is checked for being
    // live before use.
    for (auto& diamond : diamondsList)
        if (diamond.live())
            if (auto* flight = diamond->GetComponent<DiamondScript>()) flight->SetLerpPosAndStart(from, to);
}

void GameManager::LevelComplete() {
    if (levelComplete)
        if (auto* panel = levelComplete->GetComponent<engine::Animator>()) panel->SetTrigger("Out");
    // The half second leaves the panel time to play its way out; reloading at once would cut it
    // off.
    Invoke("ReloadLevel", 0.5f);
}

void GameManager::PlayOneShot(std::shared_ptr<engine::AudioClip> audioSound) {
    if (MusicManager::instance) MusicManager::instance->PlayOneShot(std::move(audioSound));
}

void GameManager::SpawnParticles(engine::Vec2 spawnPos) {
    if (!particlesPrefabe) return;
    engine::GameObject* burst = engine::Instantiate(*particlesPrefabe);
    // Depth is set to 0 whatever the shape's own, since the caller passes only x and y.
    burst->setWorldPosition({spawnPos.x, spawnPos.y, 0});
}
