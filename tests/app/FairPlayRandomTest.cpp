// Random play on the real game-play scene over a store file, as a restless player would: colour,
// mask, dipper and reset presses, right dips, both skips, Continue and watched videos in random
// order and at random moments, for a few hundred steps per seed. Every frame the stored balance
// is never below 0 and equals what a ledger of the rewards granted and the payments made says;
// the level goes up once per level won or skipped. After the run the reopened store holds the
// same. The ledger is kept from what the player did and saw, not from the game's own counters.

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "app/play/AudioLog.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/Finger.h"
#include "app/play/GameLoop.h"
#include "app/play/LevelState.h"
#include "app/play/NameResolver.h"
#include "app/play/Session.h"
#include "app/program/GameComponents.h"
#include "app/program/GameStatics.h"
#include "core/Controller.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/components/Button.h"
#include "engine/components/UiSelection.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int skipPrice = 200;
constexpr int continueReward = 50;
constexpr int videoReward = 150;

// What the player is owed, by what they did and saw; one entry per level they were in.
struct Ledger {
    int diamonds = 0;
    int level = 1;
    int granted = 0, paid = 0, won = 0, skipped = 0;
    // The level on screen.
    engine::Ref<GameManager> life;
    bool continuePaid = false, skipTaken = false, panelSeen = false;
};

class RandomPlay {
public:
    RandomPlay(const fs::path& storeFile, unsigned seed, int balance)
        : run_(platform::SqlitePreferenceStore::open(storeFile)) {
        run_.startLevel(1, balance);
        ledger.diamonds = balance;
        engine_.random().seed(seed);
        random_.seed(seed);
        session_.afterFrame = [this] { watchFrame(); };
    }
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    void play(int steps) {
        for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step)
            act();
        session_.frames(5); // let a reward granted last be paid
    }

    Ledger ledger;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // A control pressed as the player's finger presses it: only when shown and pressable.
    bool press(const std::string& alias) {
        engine::GameObject* obj = NameResolver::resolve(alias).object;
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->press();
    }

    static bool levelWon() {
        auto s = LevelState::read();
        return s && s->recipeReady() && static_cast<std::size_t>(s->i) >= s->recipe.size();
    }
    static bool checkPending() {
        auto s = LevelState::read();
        return s && s->controller->IsInvoking("CompareIfMatched");
    }

    void act() {
        switch (pick(10)) {
        case 0: {
            BuiltInPlayer player(session_);
            player.dipRight(engine_.time() + 5); // fails harmlessly with nothing left to dip
            break;
        }
        case 1:
            press("color" + std::to_string(pick(4)));
            break;
        case 2:
            press("mask" + std::to_string(pick(3)));
            break;
        case 3:
            // A finger on the dipping object under the panel would land on the panel's buttons.
            if (engine::GameObject* dipper = NameResolver::resolve("dipper").object;
                dipper && !ledger.panelSeen)
                Finger(input_, app_).tap(*dipper);
            break;
        case 4:
            press("reset");
            break;
        case 5:
            skipByDiamonds();
            break;
        case 6:
            skipByVideo();
            break;
        case 7:
            if (press("continue") && !ledger.continuePaid) {
                ledger.continuePaid = true;
                grant(continueReward);
            }
            expectStoredAsOwed("Continue");
            break;
        case 8:
            watchVideo();
            break;
        default:
            session_.frames(1 + static_cast<std::uint64_t>(pick(40)));
            break;
        }
    }

    void grant(int diamonds) {
        ledger.diamonds += diamonds;
        ledger.granted += diamonds;
    }

    void skipByDiamonds() {
        const int balance = store_->getInt("Diamonds");
        const bool open = !levelWon() && !ledger.skipTaken && !ledger.panelSeen;
        if (!press("skip-diamonds")) return;
        if (open && balance >= skipPrice) {
            ledger.diamonds -= skipPrice;
            ledger.paid += skipPrice;
            takeSkip();
        }
        expectStoredAsOwed("skip by diamonds");
    }

    // The ad network's reward handler, as it answers a video watched to its end: it only turns
    // the mark of the button that started it into the flag the game acts on next frame.
    void skipByVideo() {
        // A refused press starts no video, and a finished one has nothing to answer.
        UI_Manager::watchVideoFromSkipBttn = false;
        if (!press("skip-video") || !UI_Manager::watchVideoFromSkipBttn || !chance(0.5) || checkPending())
            return;
        const bool open = !levelWon() && !ledger.skipTaken && !ledger.panelSeen;
        UI_Manager::watchVideoFromSkipBttn = false;
        GameManager::giveReward = false;
        UI_Manager::GiveReward_SkipWatchVideo = true;
        rewardFrame();
        if (open) takeSkip();
        expectStoredAsOwed("skip by video");
    }

    void watchVideo() {
        GameManager::isFromLevelComplete = false;
        if (!press("watch-video") || !GameManager::isFromLevelComplete || !chance(0.5)) return;
        GameManager::isFromLevelComplete = false;
        UI_Manager::GiveReward_SkipWatchVideo = false;
        GameManager::giveReward = true;
        rewardFrame();
        grant(videoReward);
        expectStoredAsOwed("watched video");
    }

    // The frame in which the game acts on a reward; the store catches up with the ledger at its end.
    void rewardFrame() {
        settling_ = true;
        session_.frames(1);
        settling_ = false;
    }

    void takeSkip() {
        ledger.skipTaken = true;
        ledger.level += 1;
        ledger.skipped += 1;
    }

    void watchFrame() {
        if (!ledger.life) {
            ledger.life = GameManager::instance;
            ledger.continuePaid = ledger.skipTaken = ledger.panelSeen = false;
        }
        if (ledger.life && !ledger.panelSeen && ledger.life->levelComplete &&
            ledger.life->levelComplete->activeSelf()) {
            ledger.panelSeen = true;
            ledger.won += 1;
            if (!ledger.skipTaken) ledger.level += 1;
        }
        const int diamonds = store_->getInt("Diamonds");
        ASSERT_GE(diamonds, 0) << "frame " << engine_.frame();
        if (!settling_) expectStoredAsOwed("frame " + std::to_string(engine_.frame()));
    }

    void expectStoredAsOwed(const std::string& when) {
        ASSERT_EQ(store_->getInt("Diamonds"), ledger.diamonds) << when;
        ASSERT_EQ(store_->getInt("Level"), ledger.level) << when;
    }

    test::HeadlessGame run_;
    std::unique_ptr<platform::SqlitePreferenceStore>& store_ = run_.prefs;
    std::mt19937 random_;
    platform::HeadlessApplication& app_ = run_.app;
    platform::HeadlessInput& input_ = run_.input;
    engine::Engine& engine_ = run_.engine;
    platform::JsonlAnalytics& analytics_ = run_.analytics;
    Session& session_ = run_.session;
    bool settling_ = false; // a reward's frame: the store catches up with the ledger at its end
};

struct Seed {
    unsigned seed;
    int balance;
};

class FairPlay : public testing::TestWithParam<Seed> {};

TEST_P(FairPlay, RandomPressesNeverLoseDoubleOrMakeUpADiamondOrALevel) {
    test::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    Ledger ledger;
    {
        RandomPlay run(file, GetParam().seed, GetParam().balance);
        run.play(300);
        ledger = run.ledger;
    }
    auto reopened = platform::SqlitePreferenceStore::open(file);
    EXPECT_EQ(reopened->getInt("Diamonds"), GetParam().balance + ledger.granted - ledger.paid);
    EXPECT_EQ(reopened->getInt("Level"), 1 + ledger.won + ledger.skipped);
    // The run must have raced something, or it proves little.
    EXPECT_GT(ledger.won + ledger.skipped, 0);
    EXPECT_GT(ledger.granted + ledger.paid, 0);
    std::cout << "seed " << GetParam().seed << ": " << ledger.won << " won, " << ledger.skipped
              << " skipped, " << ledger.granted << " granted, " << ledger.paid << " paid\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FairPlay,
                         testing::Values(Seed{1, 0}, Seed{2, 199}, Seed{3, 200}, Seed{4, 450}, Seed{5, 1000}),
                         [](const testing::TestParamInfo<Seed>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
