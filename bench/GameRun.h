// The real game for a benchmark: its scenes and pictures from the source tree, over an in-memory
// store, from its first scene, with the hook the game runs after every frame (the scenes made
// ready ahead). No devices: a benchmark draws, if it draws, on its own renderer.
#pragma once

#include "app/program/GameComponents.h"
#include "app/program/ScenesAhead.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class GameRun {
public:
    explicit GameRun(int level) {
        registerGameComponents(engine::classes());
        platform::services() = platform::Services{};
        platform::services().prefs = prefs_.get();
        prefs_->setInt("Level", level);
        prefs_->setInt("Accepted", 1);
        engine.random().seed(7);
        std::string error;
        auto buildList = engine::readBuildList(sourceDir() / "scenes", error);
        engine.setAssets(&assets_);
        engine.setSceneFolder(sourceDir() / "scenes", buildList);
        started_ = !buildList.empty() && engine.loadSceneNow(buildList.front()).empty();
    }
    ~GameRun() { platform::services() = platform::Services{}; }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool started() const { return started_; }
    // One frame as the game runs it: the engine's step, then the frame-end hook.
    void step() {
        engine.step();
        ahead_.afterFrame();
    }
    platform::PreferenceStore& prefs() { return *prefs_; }
    // Frames from the first scene to the main menu (ten seconds at most), then the game-play scene
    // asked for: it loads at the next step.
    void toGamePlay() {
        while (engine.activeSceneName() != "MainMenu" && engine.frame() < 600)
            step();
        engine.LoadScene("GamePlay");
    }

    static std::filesystem::path sourceDir() { return TINCT_SOURCE_DIR; }

private:
    std::unique_ptr<platform::SqlitePreferenceStore> prefs_ = platform::SqlitePreferenceStore::openInMemory();
    platform::FolderAssetSource assets_{sourceDir() / "assets"};

public:
    engine::Engine engine; // after the assets: its preparer ends before they go

private:
    ScenesAhead ahead_{engine};
    bool started_ = false;
};

// The running scene's first component of a kind, or null.
template <class T> T* firstOf(engine::Engine& engine) {
    auto all = engine.findAll<T>();
    return all.empty() ? nullptr : all.front();
}

} // namespace bench
