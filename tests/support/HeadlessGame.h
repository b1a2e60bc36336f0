#pragma once
// The whole game in-process, as a headless run has it: the store and the analytics client in the
// service table (and the ad network, the downloads and the pretend device when a test hands them
// in), the headless application and input, the engine over them, the frame loop and a Session on
// them, every component class registered. Scenes are the test's own, or the game's own with its
// pictures (startGame). Every static of the game starts cleared and is cleared again when it goes.

#include "app/play/AudioLog.h"
#include "app/play/GameLoop.h"
#include "app/play/Session.h"
#include "app/program/GameComponents.h"
#include "app/program/GameStatics.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/http/DownloadLog.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace test {

// The pictures and sounds of assets/, decoded once per test program.
inline platform::FolderAssetSource& gameAssets() {
    static platform::FolderAssetSource assets(std::filesystem::path(TINCT_SOURCE_DIR) / "assets");
    return assets;
}

// What a session may be handed besides the devices (null: none).
struct SessionExtras {
    platform::SimulatedAdNetwork* ads = nullptr;
    platform::DownloadLog* http = nullptr; // the downloads, through their record
    platform::HeadlessAndroidBridge* android = nullptr;
};

class HeadlessGame {
public:
    explicit HeadlessGame(std::unique_ptr<platform::SqlitePreferenceStore> store =
                              platform::SqlitePreferenceStore::openInMemory(),
                          SessionExtras outside = {})
        : prefs(std::move(store)), session{.engine = engine,
                                           .loop = loop,
                                           .input = input,
                                           .app = app,
                                           .prefs = *prefs,
                                           .analytics = analytics,
                                           .audio = audio,
                                           .ads = outside.ads,
                                           .http = outside.http,
                                           .android = outside.android} {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = prefs.get();
        s.analytics = &analytics;
        s.ads = outside.ads;
        s.http = outside.http;
        s.android = outside.android;
        loop.setInput(&input);
    }
    ~HeadlessGame() {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The game's own scenes, by the build list of scenes/, with the pictures of assets/, and the
    // scene loaded now (its first frame still to come).
    void startGame(const std::string& scene) {
        const std::filesystem::path scenes = std::filesystem::path(TINCT_SOURCE_DIR) / "scenes";
        std::string error;
        const auto buildList = engine::readBuildList(scenes, error);
        EXPECT_FALSE(buildList.empty()) << error;
        engine.setAssets(&gameAssets());
        engine.setSceneFolder(scenes, buildList);
        EXPECT_EQ(engine.loadSceneNow(scene), "");
    }
    // A player who has given consent, at the level with the balance, in the game-play scene.
    void startLevel(int level, int balance) {
        prefs->setInt("Accepted", 1);
        prefs->setInt("Level", level);
        prefs->setInt("Diamonds", balance);
        startGame("GamePlay");
    }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs;
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    engine::Engine engine{engine::Ports{.app = &app, .input = &input}};
    platform::JsonlAnalytics analytics;
    AudioLog audio;
    GameLoop loop{engine, app, 60};
    Session session;
};

} // namespace test
