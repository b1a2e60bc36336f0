#pragma once
// The real game-play scene in-process, as a headless run has it: the engine over the game's own
// scenes and assets, the given store and the analytics client in the service table, the headless
// application and input, the frame loop and a Session on them. Every static of the game starts
// cleared and is cleared again when it goes.

#include "app/AudioLog.h"
#include "app/GameComponents.h"
#include "app/GameLoop.h"
#include "app/GameStatics.h"
#include "app/Session.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace test {

class GamePlayRun {
public:
    // Level 1 with this balance, consent given, before the scene's first frame.
    GamePlayRun(std::unique_ptr<platform::SqlitePreferenceStore> store, int balance)
        : store(std::move(store)) {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = this->store.get();
        s.analytics = &analytics;
        this->store->setInt("Accepted", 1);
        this->store->setInt("Level", 1);
        this->store->setInt("Diamonds", balance);
        const std::filesystem::path scenes = std::filesystem::path(TINCT_SOURCE_DIR) / "scenes";
        std::string error;
        const auto buildList = engine::readBuildList(scenes, error);
        EXPECT_FALSE(buildList.empty()) << error;
        engine.setAssets(&assets);
        engine.setSceneFolder(scenes, buildList);
        EXPECT_EQ(engine.loadSceneNow("GamePlay"), "");
        loop.setInput(&input);
    }
    ~GamePlayRun() {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }
    GamePlayRun(const GamePlayRun&) = delete;
    GamePlayRun& operator=(const GamePlayRun&) = delete;

    std::unique_ptr<platform::SqlitePreferenceStore> store;
    platform::FolderAssetSource assets{std::filesystem::path(TINCT_SOURCE_DIR) / "assets"};
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    engine::Engine engine{engine::Ports{.app = &app, .input = &input}};
    platform::JsonlAnalytics analytics;
    AudioLog audio;
    GameLoop loop{engine, app, 60};
    Session session{engine, loop, input, app, *store, analytics, audio, 60, {}};
};

} // namespace test
