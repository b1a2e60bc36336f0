#pragma once
// The real game for the drawing tests: the game-play scene (or another one) from scenes/ with the
// pictures of assets/, at a chosen level, run by a real engine at 60 frames a second through the frame loop
// over the in-memory preference store, with the headless devices the built-in player taps on.
// Every static flag of the game starts cleared. The pictures are decoded once per test program.
// The run itself is the tests' one in-process game (support/HeadlessGame.h).
// With colourBlind, an in-memory settings store has colour-blind mode on and the first-time hints
// already seen; without, there is no settings store (no symbols, no hints).

#include "app/play/BuiltInPlayer.h"
#include "app/play/LevelState.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace drawtest {

inline const std::filesystem::path sourceDir = TINCT_SOURCE_DIR;

inline platform::FolderAssetSource& gameAssets() {
    return test::gameAssets();
}

struct GameScene : test::HeadlessGame {
    explicit GameScene(int level, const std::string& scene = "GamePlay", bool consented = true,
                       bool colourBlind = false) {
        if (colourBlind) {
            settings->setMany({{"ColorBlindMode", 1}, {"HandHintShown", 1}, {"MaskHintShown", 1}});
            platform::services().settings = settings.get();
        }
        prefs->setInt("Level", level);
        if (consented) prefs->setInt("Accepted", 1);
        engine.random().seed(7);
        startGame(scene);
        ready = scene != "GamePlay" ||
                player.waitUntil([] { return BuiltInPlayer::readyForDip(); }, 10, "the level's start");
    }

    void wait(double seconds) { session.frames(session.framesFor(seconds)); }
    LevelState level() const {
        auto s = LevelState::read();
        EXPECT_TRUE(s.has_value());
        return s.value_or(LevelState{});
    }
    double deadline() const { return engine.time() + 60; }

    std::unique_ptr<platform::SqlitePreferenceStore> settings =
        platform::SqlitePreferenceStore::openInMemory();
    BuiltInPlayer player{session};
    bool ready = false;
};

} // namespace drawtest
