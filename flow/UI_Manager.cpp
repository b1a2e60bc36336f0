#include "flow/UI_Manager.h"

#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "ads/RewardedVideo.h"
#include "ads/UtilityAds_Cp.h"
#include "base/Log.h"
#include "core/Progress.h"
#include "core/ProgressTrace.h"
#include "engine/Engine.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"
#include "flow/GameManager.h"
#include "flow/MenuProgress.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"

#include <string>
#include <utility>

bool& UI_Manager::watchVideoFromSkipBttn = RewardFlags::watchVideoFromSkipBttn;
bool& UI_Manager::GiveReward_SkipWatchVideo = RewardFlags::GiveReward_SkipWatchVideo;

namespace {

constexpr engine::Color soundOnTint{1, 1, 1, 1};
constexpr engine::Color soundOffTint{0.5f, 0.5f, 0.5f, 1};
constexpr int videoReward = 150;

// The menu's level and balance, after a change made while it shows.
void refreshMenuProgress() {
    for (MenuProgress* progress : engine::engine().findAll<MenuProgress>())
        progress->Refresh();
}
constexpr int skipPrice = 200;

void report(const char* eventName) {
    if (auto* analytics = platform::services().analytics) analytics->report(eventName);
}

void tint(engine::GameObject* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
}

void showText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

void UI_Manager::Describe(engine::ClassBuilder<UI_Manager>& c) {
    c.field("levelComplete_DiamondText", &UI_Manager::levelComplete_DiamondText)
        .field("levelNumber_GamePlay", &UI_Manager::levelNumber_GamePlay)
        .field("gameDiamondtext", &UI_Manager::gameDiamondtext)
        .field("IsgamePlayScreen", &UI_Manager::IsgamePlayScreen)
        .field("IsMainScreen", &UI_Manager::IsMainScreen)
        .field("onOffBttn1", &UI_Manager::onOffBttn1)
        .field("skipVideoClosedNotice", &UI_Manager::skipVideoClosedNotice)
        .op("AddLevel", &UI_Manager::AddLevel)
        .op("AddDiamonds", &UI_Manager::AddDiamonds)
        .op("SpendDiamonds", &UI_Manager::SpendDiamonds)
        .op("UpdateDiamonds", &UI_Manager::UpdateDiamonds)
        .op("UpdateLevelText", &UI_Manager::UpdateLevelText)
        .op("PlayButton", &UI_Manager::PlayButton)
        .op("RateButton", &UI_Manager::RateButton)
        .op("SoundOnOff", &UI_Manager::SoundOnOff)
        .op("LoadHomeScene", &UI_Manager::LoadHomeScene)
        .op("SkipBtn_WatchVideo", &UI_Manager::SkipBtn_WatchVideo)
        .op("SkipBtn_SpendDiamonds", &UI_Manager::SkipBtn_SpendDiamonds)
        .op("CloseNoVideoTosteMessage", &UI_Manager::CloseNoVideoTosteMessage)
        .op("HideVideoClosedNotice", &UI_Manager::HideVideoClosedNotice)
        .op("SkipThisLevel", &UI_Manager::SkipThisLevel);
}

void UI_Manager::Awake() {
    showScreenState();
}

void UI_Manager::showScreenState() {
    if (IsgamePlayScreen && gameDiamondtext) {
        const int balance = GetDiamonds();
        ProgressTrace::shown("play", "Diamonds", balance);
        showText(gameDiamondtext, std::to_string(balance));
    }
    if (IsMainScreen) tint(onOffBttn1.get(), AppController::isSound ? soundOnTint : soundOffTint);
}

void UI_Manager::Start() {
    showScreenState();
    // Back from game play (Home), the menu is where a player who has won may be asked to rate.
    if (IsMainScreen) RateUs::BackOnMenu();
}

void UI_Manager::Update() {
    // The level-complete screen's video, watched to its end after its level was left (Home): no
    // level is there to pay it, so the screen on show does, as the level would have.
    if (!GameManager::instance.live() && std::exchange(GameManager::giveReward, false)) {
        engine::log::info("reward: ", videoReward, " diamonds for a video whose level has gone");
        AddDiamonds(videoReward);
        refreshMenuProgress();
    }
    // Set by the ad network's reward handler at this frame's start; the skip itself runs here. The
    // level is raised now, so leaving in the second before the reload keeps the skip.
    if (std::exchange(GiveReward_SkipWatchVideo, false)) {
        if (GameManager* manager = GameManager::instance.get()) {
            if (!manager->SkipLevel(0)) {
                engine::log::info(
                    "skip: the video's reward came after the level was won or skipped; nothing more to skip");
                return;
            }
        } else {
            // Watched from a level that is no longer on screen: the next one starts higher.
            Progress::RaiseLevel();
            refreshMenuProgress();
        }
        Invoke("SkipThisLevel", 1.0f);
    }
}

void UI_Manager::AddLevel() {
    Progress::RaiseLevel();
    UpdateDiamonds();
}

void UI_Manager::AddDiamonds(int diamonds) {
    // The whole reward is stored now; only the label counts up, so leaving mid-count loses nothing.
    const int added = Progress::GrantDiamonds(diamonds);
    diamondsStillCounting += added;
    UpdateDiamonds();
    StartRoutine(AddDiamondss(added));
}

void UI_Manager::SpendDiamonds(int diamonds) {
    SpendGems(diamonds);
    UpdateDiamonds();
}

int UI_Manager::GetDiamonds() {
    return Progress::Diamonds();
}

engine::Routine UI_Manager::AddDiamondss(int numOfDia) {
    for (int k = 0; k < numOfDia; ++k) {
        --diamondsStillCounting;
        UpdateDiamonds();
        co_await engine::WaitSeconds{0.01f};
    }
}

bool UI_Manager::SpendGems(int numOfDiamonds) {
    if (!Progress::SpendDiamonds(numOfDiamonds)) {
        engine::log::info("spend: ", numOfDiamonds, " diamonds refused, the balance is ", GetDiamonds());
        return false;
    }
    engine::log::info("spend: ", numOfDiamonds, " diamonds");
    UpdateDiamonds();
    return true;
}

void UI_Manager::UpdateDiamonds() {
    if (!levelComplete_DiamondText) return;
    const int balance = GetDiamonds() - diamondsStillCounting;
    ProgressTrace::shown("panel", "Diamonds", balance);
    showText(levelComplete_DiamondText, std::to_string(balance));
}

void UI_Manager::UpdateLevelText() {
    if (!levelNumber_GamePlay) return;
    const int level = Progress::Level();
    ProgressTrace::shown("play", "Level", level);
    showText(levelNumber_GamePlay, "Level " + std::to_string(level));
}

void UI_Manager::PlayButton() {
    engine::engine().LoadScene("GamePlay");
}

void UI_Manager::RateButton() {
    RateUs::Rate();
}

void UI_Manager::SoundOnOff(engine::GameObject* onOffBttn) {
    const bool wasOn = AppController::isSound;
    tint(onOffBttn, wasOn ? soundOffTint : soundOnTint);
    AppController::isSound = !wasOn;
    if (MusicManager::instance) MusicManager::instance->SetAudioSource(!wasOn);
}

void UI_Manager::LoadHomeScene() {
    UtilityAds_Cp::ShowAds_CP();
    RateUs::LeavingGamePlay(); // the menu knows where it was reached from
    engine::engine().LoadScene("MainMenu");
}

bool UI_Manager::SkipOffered() const {
    GameManager* manager = GameManager::instance.get();
    return !manager || manager->SkipOffered();
}

void UI_Manager::SkipBtn_WatchVideo(engine::GameObject* noVideoAvailable) {
    if (!SkipOffered()) {
        engine::log::info("skip: the level is already won or skipped");
        return;
    }
    noVideo = noVideoAvailable;
    // Marked before the video shows, so a reward that arrives at once finds where it came from.
    watchVideoFromSkipBttn = true;
    GameManager::isFromLevelComplete = false;
    if (RewardedVideo::IsVideoLoaded()) {
        RewardedVideo::ShowRewardBasedVideo();
        report("Skip Rewarded Video Impression");
    } else {
        report("Skip Rewarded Video Not Available");
        if (noVideo) noVideo->SetActive(true);
        Invoke("CloseNoVideoTosteMessage", 1.0f);
    }
}

void UI_Manager::CloseNoVideoTosteMessage() {
    if (noVideo) noVideo->SetActive(false);
}

void UI_Manager::SkipVideoClosedEarly() {
    if (!skipVideoClosedNotice) return;
    skipVideoClosedNotice->SetActive(true);
    Invoke("HideVideoClosedNotice", 2.0f);
}

void UI_Manager::HideVideoClosedNotice() {
    if (skipVideoClosedNotice) skipVideoClosedNotice->SetActive(false);
}

void UI_Manager::SkipBtn_SpendDiamonds() {
    // One skip per level, paid once, and never from a level already won or a balance too low.
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->SkipLevel(skipPrice)) {
        engine::log::info("skip: refused (level won or skipped, or ", GetDiamonds(), " diamonds is below ",
                          skipPrice, ")");
        return;
    }
    engine::log::info("skip: paid ", skipPrice, " diamonds");
    UpdateDiamonds();
    showScreenState(); // the balance on show is the one left, through the second before the reload
    Invoke("SkipThisLevel", 1.0f);
}

// The skip is already stored (paid and the level raised); what is left is the next level.
void UI_Manager::SkipThisLevel() {
    if (GameManager::instance) GameManager::instance->ReloadLevel();
}
