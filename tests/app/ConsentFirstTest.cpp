// No ad before consent: from the real first scene on the real simulated ad network, what the
// network was asked and in which order, for a fresh install (the consent screen up) and for a
// player who accepted in an earlier run. The maker's own cross-promotion runs either way.

#include "support/CpGame.h"

#include "ads/AppControllerAds.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RewardedVideo.h"
#include "ads/UtilityAds_Cp.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using cptest::CpGame;
using cptest::settle;
using CP = CP_AdsManager;
using Calls = std::vector<std::string>;
using namespace std::chrono_literals;

// Every load fills, so a network that had been asked would have something to show.
platform::SimulatedAdSettings fillingNetwork() {
    platform::SimulatedAdSettings s;
    s.latency = 2ms;
    return s;
}

// The wrapper's start, in its order: the network, its video, a banner at the device's width, an
// interstitial, a video, then the consent the player gave.
const Calls startCalls = {"initialize",    "rewardedVideo",        "safeAreaWidth",      "bannerSize",
                          "createBanner",  "banner load",          "createInterstitial", "interstitial load",
                          "rewarded load", "mediationConsent true"};

const std::vector<cptest::OwnAd> ownGames = {{"com.maker.alpha", "#FF0000"}, {"com.maker.bravo", "#00FF00"}};

TEST(ConsentFirst, AFreshInstallAsksTheNetworkNothingUntilAcceptThenStartsItInOrder) {
    platform::SimulatedAdNetwork ads(fillingNetwork());
    CpGame game(&ads, nullptr, /*acceptedEarlier=*/false);
    game.launch();
    ASSERT_TRUE(game.shown(game.object("Canvas/ConsentPanel")));
    game.runFor(5);
    settle(ads, game);
    EXPECT_EQ(ads.asked(), Calls{});
    EXPECT_FALSE(ads.screen().initialized);
    EXPECT_FALSE(ads.screen().mediationConsent.has_value());
    EXPECT_FALSE(AppControllerAds::isAdMobBannerShowing);

    // Accept is not pressable until the box is ticked: a press does not start anything.
    game.tapOn(game.object("Canvas/ConsentPanel/AcceptButton"));
    game.frames(2);
    EXPECT_EQ(ads.asked(), Calls{});
    EXPECT_FALSE(game.prefs->hasKey("Accepted"));

    game.tapOn(game.object("Canvas/ConsentPanel/Toggle"));
    game.tapOn(game.object("Canvas/ConsentPanel/AcceptButton"));
    EXPECT_EQ(game.prefs->getInt("Accepted"), 1);
    EXPECT_EQ(ads.asked(), startCalls);
    settle(ads, game);
    EXPECT_EQ(ads.screen().mediationConsent, true);
    EXPECT_TRUE(AppControllerAds::isAdMobBannerShowing) << "the banner asked for on accept loaded";
    EXPECT_TRUE(RewardedVideo::IsVideoLoaded());

    // The start runs once: a second accept (a control bound to it again) asks for nothing more.
    const auto before = ads.asked().size();
    GoogleMobileAdsDemoScript::adMob->StartAds();
    EXPECT_EQ(ads.asked().size(), before);
}

TEST(ConsentFirst, APlayerWhoAcceptedEarlierStartsTheNetworkInTheFirstFrame) {
    platform::SimulatedAdNetwork ads(fillingNetwork());
    CpGame game(&ads);
    ASSERT_EQ(game.engine.loadSceneNow("Splash"), "");
    EXPECT_EQ(ads.asked(), Calls{}) << "nothing before the wrapper starts";
    game.frame();
    EXPECT_EQ(ads.asked(), startCalls);
}

TEST(ConsentFirst, BeforeConsentTheAdMomentsAndTheVideoButtonsAskNothingAndTheOwnAdsRunAsEver) {
    for (const char* cpf : {"true", "false"}) {
        SCOPED_TRACE(std::string("CPF ") + cpf);
        platform::SimulatedAdNetwork ads(fillingNetwork());
        CpGame game(&ads, nullptr, /*acceptedEarlier=*/false);
        game.launch();
        game.prefs->setString("CPF", cpf);
        game.fillInterstitials(ownGames);
        game.display().RequestInterstitial();

        // An ad moment: the own interstitial shows; no network interstitial is asked for.
        UtilityAds_Cp::ShowAds_CP();
        EXPECT_TRUE(CP::InterstitialShowed);
        EXPECT_EQ(game.lastImpression(), "com.maker.alpha");
        game.tapOn(*game.interstitialPanel().findChild("CloseButton"));
        EXPECT_FALSE(CP::InterstitialShowed);

        // The next moment finds the second own one ready; with none left ready it shows nothing.
        UtilityAds_Cp::ShowAds_CP();
        EXPECT_EQ(game.lastImpression(), "com.maker.bravo");
        game.tapOn(*game.interstitialPanel().findChild("CloseButton"));
        CP::totalInterstitialLinks = 0;
        UtilityAds_Cp::ShowAds_CP();
        EXPECT_FALSE(CP::InterstitialShowed);

        // The watch-video buttons find no video, so their "not available" paths run.
        EXPECT_FALSE(RewardedVideo::IsVideoLoaded());
        RewardedVideo::ShowRewardBasedVideo();
        // Nothing that brings the network's banner back does so before it was asked for.
        GoogleMobileAdsDemoScript::adMob->ShowAdmobBanner();
        GoogleMobileAdsDemoScript::adMob->HideAdmobBanner();
        EXPECT_FALSE(AppControllerAds::isAdMobBannerShowing);
        GoogleMobileAdsDemoScript::adMob->ShowInterstitial();
        EXPECT_FALSE(AppControllerAds::isAdmobIntLoading);

        settle(ads, game);
        EXPECT_EQ(ads.asked(), Calls{});
        EXPECT_EQ(ads.screen().fullScreen, platform::SimulatedAdScreen::FullScreen::None);
        EXPECT_FALSE(ads.screen().bannerStrip.visible);
    }
}

} // namespace
