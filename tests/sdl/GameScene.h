#pragma once
// The real game for the drawing tests: the game-play scene (or another one) from scenes/ with the
// pictures of assets/, at a chosen level, run by a real engine at 60 frames a second through the frame loop
// over the in-memory preference store, with the headless devices the built-in player taps on.
// Every static flag of the game starts cleared. The pictures are decoded once per test program.
// With colourBlind, an in-memory settings store has colour-blind mode on and the first-time hints
// already seen; without, there is no settings store (no symbols, no hints).

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "app/AudioLog.h"
#include "app/BuiltInPlayer.h"
#include "app/GameComponents.h"
#include "app/GameLoop.h"
#include "app/GameStatics.h"
#include "app/LevelState.h"
#include "app/Session.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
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

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace drawtest {

inline const std::filesystem::path sourceDir = TINCT_SOURCE_DIR;

inline platform::FolderAssetSource& gameAssets() {
    static platform::FolderAssetSource assets(sourceDir / "assets");
    return assets;
}

struct GameScene {
    explicit GameScene(int level, const std::string& scene = "GamePlay", bool consented = true,
                       bool colourBlind = false) {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        platform::services() = platform::Services{};
        platform::services().prefs = prefs.get();
        if (colourBlind) {
            settings->setMany({{"ColorBlindMode", 1}, {"HandHintShown", 1}, {"MaskHintShown", 1}});
            platform::services().settings = settings.get();
        }
        platform::services().analytics = &analytics;
        prefs->setInt("Level", level);
        if (consented) prefs->setInt("Accepted", 1);
        engine.random().seed(7);

        std::string error;
        const auto buildList = engine::readBuildList(sourceDir / "scenes", error);
        EXPECT_FALSE(buildList.empty()) << error;
        engine.setAssets(&gameAssets());
        engine.setSceneFolder(sourceDir / "scenes", buildList);
        EXPECT_EQ(engine.loadSceneNow(scene), "");
        loop.setInput(&input);
        ready = scene != "GamePlay" ||
                player.waitUntil([] { return BuiltInPlayer::readyForDip(); }, 10, "the level's start");
    }
    ~GameScene() {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void wait(double seconds) { session.frames(session.framesFor(seconds)); }
    LevelState level() const {
        auto s = LevelState::read();
        EXPECT_TRUE(s.has_value());
        return s.value_or(LevelState{});
    }
    double deadline() const { return engine.time() + 60; }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    std::unique_ptr<platform::SqlitePreferenceStore> settings =
        platform::SqlitePreferenceStore::openInMemory();
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    engine::Engine engine{engine::Ports{.app = &app, .input = &input}};
    platform::JsonlAnalytics analytics;
    AudioLog audio;
    GameLoop loop{engine, app, 60};
    Session session{engine, loop, input, app, *prefs, analytics, audio, 60, {}};
    BuiltInPlayer player{session};
    bool ready = false;
};

} // namespace drawtest
