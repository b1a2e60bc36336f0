// The simulated network's ads in a window, clicked as a player clicks them: the overlay lies above
// the game and takes every click on it (the game below gets none), the banner opens when tapped,
// an interstitial opens or closes by where it is tapped, a video closes early by its close control
// or the back key and pays nothing, and keys do not reach the game while a full-screen ad is up.
// The network runs its own thread, as in the program.

#include "WindowedGame.h"
#include "app/play/Finger.h"
#include "app/play/NameResolver.h"
#include "engine/Pointer.h"
#include "engine/ScreenMapping.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using namespace sdltest;
using namespace std::chrono_literals;
using platform::AdOverlay;

class WindowedAds : public WindowedGame {
protected:
    ~WindowedAds() override {
        windowed.reset();
        ads.reset(); // its handlers count into this fixture
    }
    void start(int level) {
        platform::SimulatedAdSettings s;
        s.latency = 1ms;
        s.rewardedLength = 60s;
        s.endShowsWhenTold = true; // only a click ends a video here
        WindowedGame::start(level, s);
    }

    platform::AdEvents counted() {
        return {[this] { ++loaded; }, [](const std::string&) {}, [this] { ++opening; }, [this] { ++closed; },
                [this] { ++left; }};
    }
    // The network's events have come, and a frame has drawn what they changed.
    void settle() {
        ASSERT_TRUE(ads->waitQuiet(5s));
        windowed->run(2);
    }
    // A click of the mouse on a point of the game's picture.
    void click(engine::Vec2 logical) {
        const engine::ScreenMapping mapping(windowWidth, windowHeight);
        const engine::Vec2 p = mapping.logicalToWindow(logical);
        push(mouseDown(static_cast<int>(p.x), static_cast<int>(p.y)));
        push(mouseUp(static_cast<int>(p.x), static_cast<int>(p.y)));
        windowed->run(2);
    }
    static engine::Vec2 centreOf(const AdOverlay::Box& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }
    // A colour button that is not the one picked, where a finger presses it; the game would take
    // a click there.
    struct ColourButton {
        engine::Vec2 at;
        int colour = -1;
    };
    ColourButton colourToPick() {
        const LevelState now = level();
        for (std::size_t k = 0; k < now.colors.size(); ++k) {
            if (now.colors[k] == now.selectedColor) continue;
            engine::GameObject* button = NameResolver::resolve("color" + std::to_string(k)).object;
            EXPECT_TRUE(button);
            if (!button) break;
            const engine::Vec2 logical =
                engine::ScreenMapping::throughMainCamera().worldToLogical(Finger::aimAt(*button));
            EXPECT_EQ(engine::Pointer::hitAt(*engine, logical).object, button);
            return {logical, now.colors[k]};
        }
        ADD_FAILURE() << "no colour to pick";
        return {};
    }
    void showRewardedVideo() {
        ads->rewardedVideo().setEvents({[this] { ++loaded; },
                                        {},
                                        [this] { ++opening; },
                                        {},
                                        [this](const platform::Reward&) { ++rewarded; },
                                        [this] { ++closed; },
                                        [this] { ++left; }});
        ads->rewardedVideo().load({}, "r");
        ASSERT_TRUE(ads->waitQuiet(5s));
        ads->rewardedVideo().show();
        settle();
        ASSERT_EQ(devices->renderer().adOverlay().fullScreen, AdOverlay::FullScreen::RewardedVideo);
    }

    std::atomic<int> loaded{0}, opening{0}, closed{0}, left{0}, rewarded{0};
};

TEST_F(WindowedAds, TheBannerTakesTheClicksOnItAndTheGameBelowGetsNone) {
    ASSERT_NO_FATAL_FAILURE(start(3));
    pressKey(SDLK_1); // a colour, so that a tap on the dipping object dips
    // A strip across the middle of the picture, over the dipping object.
    auto banner = ads->createBanner("b", {360, 60}, platform::AdPosition::Centre, counted());
    banner->load({});
    settle();
    const AdOverlay::Box strip = devices->renderer().adOverlay().bannerBox();
    ASSERT_FALSE(strip.empty());
    const engine::Vec2 middle = centreOf(strip);
    ASSERT_EQ(engine::Pointer::hitAt(*engine, middle).object, NameResolver::resolve("dipper").object)
        << "the game would take a click there";

    click(middle);
    windowed->run(30);
    ASSERT_TRUE(ads->waitQuiet(5s));
    EXPECT_EQ(left.load(), 1) << "the banner opened";
    EXPECT_TRUE(BuiltInPlayer::readyForDip()) << "the dipping object stayed put";

    banner->hide();
    windowed->run(1);
    click(middle);
    windowed->run(30);
    EXPECT_FALSE(BuiltInPlayer::readyForDip()) << "with the banner gone, the same click dips";
    EXPECT_EQ(left.load(), 1);
}

TEST_F(WindowedAds, AnInterstitialOpensWhereTappedClosesByItsControlAndKeepsTheGameUntouched) {
    ASSERT_NO_FATAL_FAILURE(start(3));
    const ColourButton colour = colourToPick();
    const LevelState before = level();
    auto interstitial = ads->createInterstitial("i", counted());
    interstitial->load({});
    ASSERT_TRUE(ads->waitQuiet(5s));
    interstitial->show();
    settle();
    const AdOverlay shown = devices->renderer().adOverlay();
    ASSERT_EQ(shown.fullScreen, AdOverlay::FullScreen::Interstitial);

    click(colour.at); // on the ad, over the button
    pressKey(SDLK_1);
    pressKey(SDLK_SPACE);
    ASSERT_TRUE(ads->waitQuiet(5s));
    EXPECT_EQ(left.load(), 1) << "a tap on the ad opens it";
    EXPECT_EQ(level().selectedColor, before.selectedColor) << "nothing reached the game";
    EXPECT_TRUE(BuiltInPlayer::readyForDip()) << "no dip started";

    click(centreOf(shown.closeBox()));
    settle();
    EXPECT_EQ(closed.load(), 1);
    EXPECT_EQ(devices->renderer().adOverlay().fullScreen, AdOverlay::FullScreen::None);
    click(colour.at);
    EXPECT_EQ(level().selectedColor, colour.colour) << "the game takes clicks again";
}

TEST_F(WindowedAds, AVideosCloseControlEndsItEarlyAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(start(3));
    const ColourButton colour = colourToPick();
    const int selectedBefore = level().selectedColor;
    ASSERT_NO_FATAL_FAILURE(showRewardedVideo());
    const AdOverlay shown = devices->renderer().adOverlay();
    EXPECT_GT(shown.countdownSeconds(), 50);

    click(colour.at); // the video plays on; the click only stays off the game
    ASSERT_TRUE(ads->waitQuiet(5s));
    EXPECT_EQ(closed.load() + left.load(), 0);
    EXPECT_EQ(level().selectedColor, selectedBefore);

    click(centreOf(shown.closeBox()));
    settle();
    EXPECT_EQ(closed.load(), 1);
    EXPECT_EQ(rewarded.load(), 0);
    EXPECT_EQ(devices->renderer().adOverlay().fullScreen, AdOverlay::FullScreen::None);
}

TEST_F(WindowedAds, TheBackKeyClosesAFullScreenAdInsteadOfLeavingTheGame) {
    ASSERT_NO_FATAL_FAILURE(start(3));
    ASSERT_NO_FATAL_FAILURE(showRewardedVideo());
    pressKey(SDLK_ESCAPE);
    settle();
    EXPECT_EQ(closed.load(), 1);
    EXPECT_EQ(rewarded.load(), 0);
    EXPECT_FALSE(devices->app().quitRequested()) << "the back key went to the ad";
    EXPECT_EQ(devices->renderer().adOverlay().fullScreen, AdOverlay::FullScreen::None);
}

} // namespace
