// The ad network's handlers called from a thread of their own at random moments (rewards, closes,
// failed loads, the banner's comings and goings) while the main thread presses the watch-video
// buttons (each sets its own mark and clears the other's), Continue and the diamond skip, dips,
// and runs frames, on the real game-play scene over a store file. The handlers only post; the
// start of each frame acts on what they posted, so every reward meets the marks as the main thread
// left them before that frame:
//   - a frame that takes a reward while a mark is set completes exactly one video: its one
//     "Completed" event, the mark cleared, the 150 paid or the level skipped once;
//   - a frame that takes only closes and failures (or a reward with no mark) changes no mark and
//     pays nothing;
//   - the balance agrees with the fair-play ledger after every frame, and the level rises at most
//     once a level;
//   - nothing the thread posted is lost, and the banner's flag ends as its last event left it.

#include "ads/AppControllerAds.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/GameInvariants.h"
#include "app/play/NameResolver.h"
#include "app/play/PlayLedger.h"
#include "base/Log.h"
#include "core/Progress.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The ad network, as far as the game's handlers can tell: a thread that calls them when it likes.
class NetworkThread {
public:
    explicit NetworkThread(unsigned seed) : random_(seed), thread_([this] { run(); }) {}
    ~NetworkThread() { stop(); }
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

    std::atomic<int> rewards{0}, closes{0}, failures{0}, bannerEvents{0};
    std::atomic<bool> bannerLoadedLast{false};

    int posted() const { return rewards + closes + failures + bannerEvents; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void run() {
        using G = GoogleMobileAdsDemoScript;
        // Spells of every kind of event and spells with no reward, so that some frames take only
        // closes and failures whatever the machine's speed.
        for (int sent = 0; !stopping_; ++sent) {
            const bool rewardsToo = sent / 16 % 2 == 0;
            std::this_thread::sleep_for(std::chrono::microseconds(pick(2000)));
            switch (rewardsToo ? pick(10) : 4 + pick(6)) {
            case 0:
            case 1:
            case 2:
            case 3:
                G::HandleRewardBasedVideoRewarded({"coins", 10});
                ++rewards;
                break;
            case 4:
            case 5:
            case 6:
                G::HandleRewardBasedVideoClosed();
                ++closes;
                break;
            case 7:
                G::HandleRewardBasedVideoFailedToLoad("no fill");
                ++failures;
                break;
            default: {
                const bool loaded = pick(2) == 0;
                if (loaded)
                    G::HandleAdLoaded();
                else
                    G::HandleAdFailedToLoad("timed out");
                bannerLoadedLast = loaded;
                ++bannerEvents;
                break;
            }
            }
        }
    }

    std::atomic<bool> stopping_{false};
    std::mt19937 random_;
    std::thread thread_; // last: it starts once the rest is built
};

// The network's events as the game acted on them, counted from the lines it logs as it does.
struct Heard {
    std::atomic<int> rewards{0}, closes{0}, failures{0}, bannerEvents{0}, madeWay{0};

    void line(std::string_view text) {
        auto starts = [&](std::string_view s) { return text.substr(0, s.size()) == s; };
        if (starts("ads: rewarded video reward "))
            ++rewards;
        else if (starts("ads: rewarded video closed"))
            ++closes;
        else if (starts("ads: rewarded video failed to load"))
            ++failures;
        else if (starts("ads: banner loaded") || starts("ads: banner failed to load"))
            ++bannerEvents;
        else if (text.find("made way") != std::string_view::npos)
            madeWay += std::stoi(std::string(text.substr(text.find(' ') + 1)));
    }
    int total() const { return rewards + closes + failures + bannerEvents; }
};

struct Marks {
    bool fromSkip = false, fromPanel = false;
    static Marks now() { return {UI_Manager::watchVideoFromSkipBttn, GameManager::isFromLevelComplete}; }
    bool any() const { return fromSkip || fromPanel; }
};

class RaceRun {
public:
    RaceRun(const std::filesystem::path& storeFile, unsigned seed, int balance)
        : run_(platform::SqlitePreferenceStore::open(storeFile)), ledger_(balance), random_(seed),
          network_(seed * 7919u) {
        run_.startLevel(1, balance);
        engine::log::setSink([this](std::string_view line) { heard_.line(line); });
        engine_.random().seed(seed);
        engine::Button::watchPresses([this](const engine::Button& b) { ledger_.pressTaken(b); });
        // Just before the engine steps, after this frame's input: what the frame's start will find.
        run_.loop.onInput([this] {
            if (GameManager::instance.get() != life_.get()) {
                life_ = GameManager::instance;
                levelAtLifeStart_ = Progress::Level();
                ++levels_;
            }
            before_ = Marks::now();
            rewardsBefore_ = heard_.rewards;
            eventsBefore_ = run_.analytics.names().size();
        });
        session_.afterFrame = [this] { afterFrame(); };
    }
    ~RaceRun() {
        network_.stop();
        session_.afterFrame = nullptr;
        engine::Button::watchPresses(nullptr);
        engine::log::setSink(nullptr);
    }
    RaceRun(const RaceRun&) = delete;
    RaceRun& operator=(const RaceRun&) = delete;

    void play(int steps) {
        // The steps asked for, and then more (ten times as many at most) until the run has raced
        // each case below at least once: a loaded machine's timing may need them.
        for (int step = 0;
             (step < steps || !racedEachCase()) && step < 10 * steps && !::testing::Test::HasFatalFailure();
             ++step)
            act();
        network_.stop();
        session_.frames(3); // what it posted last is taken, and paid
        if (::testing::Test::HasFatalFailure()) return;
        ledger_.runEnds(Progress::Diamonds());
        EXPECT_EQ(ledger_.disagreement(Progress::Diamonds()), "");
        EXPECT_EQ(heard_.total() + heard_.madeWay, network_.posted()) << "every event is acted on";
        EXPECT_LE(heard_.rewards, network_.rewards);
        EXPECT_GE(heard_.rewards + heard_.madeWay, network_.rewards);
        EXPECT_EQ(GoogleMobileAdsDemoScript::networkEvents.size(), 0u);
        if (network_.bannerEvents > 0) {
            EXPECT_EQ(AppControllerAds::isAdMobBannerShowing, network_.bannerLoadedLast.load());
        }
        // The run must have raced something, or it proves little.
        EXPECT_GT(framesTakingARewardWithAMark_, 0);
        EXPECT_GT(framesTakingARewardWithNoMark_, 0);
        EXPECT_GT(framesKeepingAMarkThroughACloseOnly_, 0);
        std::cout << network_.posted() << " events posted, " << heard_.rewards
                  << " rewards taken: " << framesTakingARewardWithAMark_ << " completed a video, "
                  << framesTakingARewardWithNoMark_ << " found no mark; " << ledger_.videos()
                  << " videos paid, " << skipsByVideo_ << " levels skipped by video, " << levels_
                  << " levels played\n";
    }

private:
    bool racedEachCase() const {
        return framesTakingARewardWithAMark_ > 0 && framesTakingARewardWithNoMark_ > 0 &&
               framesKeepingAMarkThroughACloseOnly_ > 0;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    bool press(const std::string& alias) {
        engine::GameObject* obj = NameResolver::resolve(alias).object;
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->press();
    }

    void act() {
        switch (pick(8)) {
        case 0: {
            BuiltInPlayer player(session_);
            player.dipRight(engine_.time() + 5); // fails harmlessly with nothing left to dip
            break;
        }
        case 1:
            press("watch-video");
            break;
        case 2:
            press("skip-video");
            break;
        case 3:
            press("continue");
            break;
        case 4:
            press("skip-diamonds");
            break;
        default:
            session_.frames(1 + static_cast<std::uint64_t>(pick(6)));
            break;
        }
    }

    void afterFrame() {
        ledger_.frameEnded(run_.analytics.namesFrom(ledger_.eventsSeen()));
        ASSERT_EQ(rules_.check(engine_, ledger_), "") << "frame " << engine_.frame();

        const std::vector<std::string> all = run_.analytics.names();
        const std::vector<std::string> events(all.begin() + static_cast<std::ptrdiff_t>(eventsBefore_),
                                              all.end());
        const auto count = [&](const char* name) { return std::count(events.begin(), events.end(), name); };
        const int rewardsTaken = heard_.rewards - rewardsBefore_;
        const Marks after = Marks::now();
        const bool completes = rewardsTaken > 0 && before_.any();
        ASSERT_EQ(count("Skip Rewarded Video Completed"), completes && before_.fromSkip ? 1 : 0)
            << "frame " << engine_.frame() << ", " << rewardsTaken << " rewards taken";
        ASSERT_EQ(count("150 Rewarded Video Completed"), completes && before_.fromPanel ? 1 : 0)
            << "frame " << engine_.frame() << ", " << rewardsTaken << " rewards taken";
        if (rewardsTaken > 0) {
            ASSERT_FALSE(after.any()) << "a reward takes the mark it pays for";
            ++(before_.any() ? framesTakingARewardWithAMark_ : framesTakingARewardWithNoMark_);
        } else {
            ASSERT_EQ(after.fromSkip, before_.fromSkip) << "only a reward takes a mark";
            ASSERT_EQ(after.fromPanel, before_.fromPanel) << "only a reward takes a mark";
            if (before_.any() && heard_.closes > closesSeen_) ++framesKeepingAMarkThroughACloseOnly_;
        }
        closesSeen_ = heard_.closes;
        skipsByVideo_ += static_cast<int>(count("Skip Rewarded Video Completed"));
        // A level is counted once, however many rewards and presses raced for it.
        ASSERT_LE(Progress::Level(), levelAtLifeStart_ + 1) << "frame " << engine_.frame();
    }

    test::HeadlessGame run_;
    engine::Engine& engine_ = run_.engine;
    Session& session_ = run_.session;
    PlayLedger ledger_;
    GameInvariants rules_;
    Heard heard_;
    std::mt19937 random_;
    Marks before_;
    int rewardsBefore_ = 0, closesSeen_ = 0;
    std::size_t eventsBefore_ = 0;
    engine::Ref<GameManager> life_;
    std::int32_t levelAtLifeStart_ = 0;
    int framesTakingARewardWithAMark_ = 0, framesTakingARewardWithNoMark_ = 0;
    int framesKeepingAMarkThroughACloseOnly_ = 0, skipsByVideo_ = 0, levels_ = 0;
    NetworkThread network_; // last: its thread calls the handlers only once the run is built
};

struct RaceSeed {
    unsigned seed;
    int balance;
};

class RewardRace : public testing::TestWithParam<RaceSeed> {};

TEST_P(RewardRace, EveryRewardTakenWithAMarkPaysOnceAndNothingElsePays) {
    test::TempFolder dir;
    RaceRun run(dir / "prefs.sqlite", GetParam().seed, GetParam().balance);
    run.play(300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RewardRace,
                         testing::Values(RaceSeed{1, 0}, RaceSeed{2, 150}, RaceSeed{3, 450}),
                         [](const testing::TestParamInfo<RaceSeed>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
