// Random play restarts the game in the same process: a restart must leave every static of the
// game as a first start has it. The game is played from its first scene (the cross-promotion
// display, the ad-network wrapper, the feed and the music player are the ones it makes), an own
// interstitial shown and closed, the sound switched off, a level won by the built-in player; then
// it is restarted, every struct of run state is found as a fresh run starts it, and the same play
// again ends in the same state, dump for dump.

#include "ads/CP_AdsManager.h"
#include "ads/UtilityAds_Cp.h"
#include "app/driver/StateDump.h"
#include "app/play/AudioLog.h"
#include "app/play/AutoPlayer.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/GameLoop.h"
#include "app/play/NameResolver.h"
#include "app/play/Session.h"
#include "app/program/GameStatics.h"
#include "base/RunState.h"
#include "support/CpGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using CP = CP_AdsManager;

std::vector<std::string> registeredNames() {
    std::vector<std::string> names;
    for (const engine::RunStateRegistry::Entry* entry : engine::RunStateRegistry::entries())
        names.push_back(entry->name());
    return names;
}

// One start of the game and what it played: the state as a dump, and the run states it changed.
struct Played {
    nlohmann::ordered_json dump;
    std::vector<std::string> changed;
};

Played playOnce() {
    cptest::CpGame game;
    game.engine.random().seed(11);
    game.engine.effectsRandom().seed(12);
    GameLoop loop{game.engine, game.app, 60};
    loop.setInput(&game.input);
    AudioLog audio;
    Session session{.engine = game.engine,
                    .loop = loop,
                    .input = game.input,
                    .app = game.app,
                    .prefs = *game.prefs,
                    .analytics = game.analytics,
                    .audio = audio};

    game.launch();
    // One own game and one banner game, as the feed would list them; the own interstitial shows
    // at an ad moment and the back key closes it, which ends the list (no "Repeat").
    game.fillInterstitials({{"com.maker.alpha", "#FF0000"}});
    game.display().RequestInterstitial();
    CP::bannerGames = {{"com.maker.delta", "http://127.0.0.1:9/unused.png"}};
    CP::totalBannerLinks = 1;
    game.display().RequestBanner();
    UtilityAds_Cp::ShowAds_CP();
    game.frame();
    EXPECT_TRUE(CP::InterstitialShowed);
    game.pressBack();
    game.runFor(0.6);
    EXPECT_FALSE(CP::InterstitialShowed);

    // Consent first (its toggle, then accept), then the menu's sound button, as a finger would.
    BuiltInPlayer finger(session);
    for (const char* control : {"consent-toggle", "accept", "sound"}) {
        engine::GameObject* target = NameResolver::resolve(control).object;
        EXPECT_TRUE(target && finger.press(*target)) << control;
        finger.pause();
    }

    AutoPlayer player(session, 5, 0.0);
    EXPECT_EQ(player.run(1), 0) << "the built-in player won level 1";
    session.frames(30);
    return {StateDump::of(session), engine::RunStateRegistry::notFresh()};
}

TEST(FreshRestart, EveryStaticOfTheGameIsInARegisteredRunStateOnce) {
    const std::vector<std::string> names = registeredNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a class registers one struct of run state";
    // The classes whose statics a run changes; all are registered by their own files.
    for (const char* name : {"CP_AdsManager", "FetchAdsData", "GoogleMobileAdsDemoScript", "AppControllerAds",
                             "RewardFlags", "RateUs", "AppController", "MusicManager", "toggleOnOff",
                             "GamePlayRegistry", "GameManager", "UiSelection"})
        EXPECT_TRUE(unique.contains(name)) << name << " has no registered run state";
}

TEST(FreshRestart, ARestartInTheSameProcessIsAFirstStartAgain) {
    GameStatics::reset();
    EXPECT_EQ(engine::RunStateRegistry::notFresh(), std::vector<std::string>{});

    const Played first = playOnce();
    // The play reached the statics of every subsystem it went through.
    for (const char* name : {"CP_AdsManager", "FetchAdsData", "GoogleMobileAdsDemoScript", "RateUs",
                             "AppController", "MusicManager", "GamePlayRegistry", "GameManager"})
        EXPECT_NE(std::find(first.changed.begin(), first.changed.end(), name), first.changed.end())
            << "the play left " << name << " as a fresh run starts it";
    EXPECT_EQ(first.dump["flags"]["isSound"], false);
    EXPECT_EQ(first.dump["cp"]["linkNumber"], 1);

    // The restart (CpGame's end): nothing of the first run is left.
    EXPECT_EQ(engine::RunStateRegistry::notFresh(), std::vector<std::string>{});
    EXPECT_FALSE(CP::cp) << "no display until the first scene makes one again";
    EXPECT_TRUE(CP::interstitialPackages.empty());
    EXPECT_EQ(CP::bannerlinkNumber, -1);

    const Played second = playOnce();
    EXPECT_EQ(second.changed, first.changed);
    EXPECT_EQ(second.dump, first.dump) << "first:\n"
                                       << first.dump.dump(1) << "\nsecond:\n"
                                       << second.dump.dump(1);
    EXPECT_EQ(engine::RunStateRegistry::notFresh(), std::vector<std::string>{});
}

} // namespace
