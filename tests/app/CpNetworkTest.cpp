// The ad choice at an ad moment, between the own interstitial and the ad network's, through the
// game's real wrapper on the simulated ad network (its events come from its own thread, so these
// suites carry the label "threads"), and the network's banner brought back after an own ad.

#include "support/CpGame.h"

#include "ads/AppControllerAds.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include <chrono>

namespace {

using cptest::CpGame;
using cptest::settle;
using CP = CP_AdsManager;
using namespace std::chrono_literals;

platform::SimulatedAdSettings quickNetwork(bool interstitialFills, bool bannerFills) {
    platform::SimulatedAdSettings s;
    s.latency = 2ms;
    s.interstitialFill = interstitialFills ? 1.0 : 0.0;
    s.bannerFill = bannerFills ? 1.0 : 0.0;
    s.rewardedFill = 0.0;
    return s;
}

GoogleMobileAdsDemoScript& wrapper() {
    EXPECT_TRUE(GoogleMobileAdsDemoScript::adMob.live()) << "the first scene made no wrapper";
    return *GoogleMobileAdsDemoScript::adMob;
}

const std::vector<cptest::OwnAd> twoGames = {{"com.maker.alpha", "#FF0000"}, {"com.maker.bravo", "#00FF00"}};

enum class Shown { None, Own, Network };

const char* nameOf(Shown s) {
    return s == Shown::Own ? "own" : s == Shown::Network ? "network" : "none";
}

TEST(CpNetworkChoice, WhichAdAnAdMomentShowsAndWhatItAsksForNext) {
    struct Case {
        const char* cpf; // null: never stored
        bool ownReady;
        bool networkLoaded;
        bool networkStillShowing; // isAdmobIntLoading: told to show, not yet opened
        Shown shown;
        bool newNetworkLoad; // the wrapper asked the network for a fresh interstitial
        bool ownReadyAfter;  // an own interstitial waits for the next moment
    };
    // Own first ("CPF" exactly "true"): a ready own one shows and nothing else is asked; else the
    // next own one is prepared and the network's shows if ready. Network first (anything else): the
    // network's shows if ready, else a fresh one is asked for and the own one shows if ready.
    const Case cases[] = {
        {"true", true, true, false, Shown::Own, false, false},
        {"true", true, true, true, Shown::Own, false, false},
        {"true", true, false, false, Shown::Own, false, false},
        {"true", true, false, true, Shown::Own, false, false},
        {"true", false, true, false, Shown::Network, true, true},
        {"true", false, true, true, Shown::None, true, true},
        {"true", false, false, false, Shown::None, true, true},
        {"true", false, false, true, Shown::None, true, true},
        {"false", true, true, false, Shown::Network, true, true},
        {"false", true, true, true, Shown::Own, true, false},
        {"false", true, false, false, Shown::Own, true, false},
        {"false", true, false, true, Shown::Own, true, false},
        {"false", false, true, false, Shown::Network, true, false},
        {"false", false, true, true, Shown::None, true, false},
        {"false", false, false, false, Shown::None, true, false},
        {"false", false, false, true, Shown::None, true, false},
        {nullptr, true, true, false, Shown::Network, true, true},
        {nullptr, true, true, true, Shown::Own, true, false},
        {nullptr, true, false, false, Shown::Own, true, false},
        {nullptr, true, false, true, Shown::Own, true, false},
        {nullptr, false, true, false, Shown::Network, true, false},
        {nullptr, false, true, true, Shown::None, true, false},
        {nullptr, false, false, false, Shown::None, true, false},
        {nullptr, false, false, true, Shown::None, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("CPF ") + (c.cpf ? c.cpf : "absent") + (c.ownReady ? ", own ready" : "") +
                     (c.networkLoaded ? ", network loaded" : "") +
                     (c.networkStillShowing ? ", network still showing" : ""));
        platform::SimulatedAdNetwork ads(quickNetwork(c.networkLoaded, false));
        CpGame game(&ads);
        game.launch();
        settle(ads, game);
        ASSERT_EQ(wrapper().InterstitialLoaded(), c.networkLoaded);
        if (c.cpf) game.prefs->setString("CPF", c.cpf);
        game.fillInterstitials(twoGames);
        if (c.ownReady) game.display().RequestInterstitial();
        ASSERT_EQ(game.display().InterstitialIsLoaded(), c.ownReady);
        AppControllerAds::isAdmobIntLoading = c.networkStillShowing;
        const auto networkAdBefore = wrapper().interstitial;

        UtilityAds_Cp::ShowAds_CP();

        const bool networkShown =
            ads.screen().fullScreen == platform::SimulatedAdScreen::FullScreen::Interstitial;
        const Shown shown = CP::InterstitialShowed ? Shown::Own : networkShown ? Shown::Network : Shown::None;
        EXPECT_EQ(nameOf(shown), nameOf(c.shown));
        EXPECT_FALSE(CP::InterstitialShowed && networkShown) << "never both";
        EXPECT_EQ(game.shown(game.interstitialPanel()), c.shown == Shown::Own);
        EXPECT_EQ(wrapper().interstitial != networkAdBefore, c.newNetworkLoad);
        EXPECT_EQ(game.display().InterstitialIsLoaded(), c.ownReadyAfter);
        EXPECT_EQ(game.impressions(), c.shown == Shown::Own ? 1 : 0);
        settle(ads, game); // the network's events for this case arrive before it goes
    }
}

TEST(CpNetworkChoice, WithNoFeedEveryMomentGoesToTheNetwork) {
    for (const char* cpf : {"true", ""}) {
        SCOPED_TRACE(cpf);
        platform::SimulatedAdNetwork ads(quickNetwork(true, false));
        CpGame game(&ads);
        game.launch();
        settle(ads, game);
        game.prefs->setString("CPF", cpf);
        for (int moment = 0; moment < 2; ++moment) {
            UtilityAds_Cp::ShowAds_CP();
            EXPECT_EQ(ads.screen().fullScreen, platform::SimulatedAdScreen::FullScreen::Interstitial);
            EXPECT_FALSE(CP::InterstitialShowed);
            ads.answer(platform::AdFormat::Interstitial, platform::AdOutcome::Close);
            settle(ads, game);
            EXPECT_FALSE(AppControllerAds::isAdmobIntLoading);
        }
    }
}

TEST(CpNetworkBanner, TheNetworksBannerStepsAsideForTheOwnAdAndComesBackAfter) {
    platform::SimulatedAdNetwork ads(quickNetwork(false, true));
    CpGame game(&ads);
    game.launch();
    settle(ads, game);
    ASSERT_TRUE(AppControllerAds::isAdMobBannerShowing);
    ASSERT_TRUE(ads.screen().bannerStrip.visible);
    game.prefs->setString("CPF", "true");
    game.fillInterstitials(twoGames);
    game.display().RequestInterstitial();
    // An own banner picture waits too: the network's banner still comes first.
    CP::bannerGames = {{"com.maker.delta", "http://127.0.0.1:9/unused.png"}};
    CP::totalBannerLinks = 1;
    CP::LoadedBanner = cptest::pictureOf({1, 2, 3, 255});

    for (const char* leave : {"tap", "close"}) {
        SCOPED_TRACE(leave);
        UtilityAds_Cp::ShowAds_CP();
        game.frame();
        ASSERT_TRUE(CP::InterstitialShowed);
        EXPECT_FALSE(ads.screen().bannerStrip.visible) << "no banner over the own ad";
        EXPECT_TRUE(AppControllerAds::isAdMobBannerShowing) << "kept, to bring the banner back";
        engine::GameObject& control = std::string(leave) == "tap"
                                          ? *game.interstitialPanel().child(0)
                                          : *game.interstitialPanel().findChild("CloseButton");
        game.tapOn(control);
        EXPECT_FALSE(CP::InterstitialShowed);
        EXPECT_TRUE(ads.screen().bannerStrip.visible);
        game.frames(2);
        EXPECT_FALSE(game.shown(game.bannerPanel())) << "the own banner stands aside for the network's";
        EXPECT_FALSE(CP::BannerShowed);
        settle(ads, game);
        game.display().RequestInterstitial();
    }
}

} // namespace
