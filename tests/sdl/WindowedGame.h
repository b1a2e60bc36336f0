#pragma once
// The real game-play scene at a level, in a dummy window (SDL's dummy drivers), played through
// the windowed loop; with the simulated ad network, when a test asks for it, drawn and clicked
// over the game as in the program.

#include "GameScene.h"
#include "SdlEvents.h"
#include "app/program/WindowedLoop.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace sdltest {

class WindowedGame : public ::testing::Test {
protected:
    void start(int level, std::optional<platform::SimulatedAdSettings> adSettings = std::nullopt) {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        platform::SdlDevices::Settings settings;
        settings.clipFiles = [](const std::string& clip) { return drawtest::gameAssets().clipFile(clip); };
        devices = openDevices(std::move(settings));
        ASSERT_TRUE(devices);
        if (adSettings) ads = std::make_unique<platform::SimulatedAdNetwork>(*adSettings);
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = prefs.get();
        prefs->setInt("Level", level);
        prefs->setInt("Accepted", 1);

        engine.emplace(
            engine::Ports{&devices->app(), &devices->audio(), &devices->input(), &devices->renderer()});
        engine->random().seed(7);
        std::string error;
        const auto buildList = engine::readBuildList(drawtest::sourceDir / "scenes", error);
        ASSERT_FALSE(buildList.empty()) << error;
        engine->setAssets(&drawtest::gameAssets());
        engine->setSceneFolder(drawtest::sourceDir / "scenes", buildList);
        ASSERT_EQ(engine->loadSceneNow("GamePlay"), "");
        loop.emplace(*engine, devices->app(), 60);
        windowed.emplace(*engine, *loop, *devices, ads.get());
        ASSERT_TRUE(runUntil([] { return BuiltInPlayer::readyForDip(); }, 600)) << "the level's start";
    }
    ~WindowedGame() override { stop(); }
    // The game closed, so that a test may start it again.
    void stop() {
        windowed.reset();
        loop.reset();
        engine.reset();
        ads.reset(); // its thread stops before anything its handlers may touch goes
        devices.reset();
        platform::services() = platform::Services{};
        GameStatics::reset();
    }

    // Runs the loop a few steps at a time until the condition holds or the steps run out.
    template <class Condition> bool runUntil(Condition done, int mostSteps) {
        for (int run = 0; run < mostSteps && !done(); run += 5)
            windowed->run(5);
        return done();
    }
    // The key goes into SDL's queue like a player's, and the loop takes it from there.
    void pressKey(SDL_Keycode sym) {
        push(key(sym));
        windowed->run(2);
    }
    LevelState level() const { return LevelState::read().value_or(LevelState{}); }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    std::unique_ptr<platform::SdlDevices> devices;
    std::unique_ptr<platform::SimulatedAdNetwork> ads;
    std::optional<engine::Engine> engine;
    std::optional<GameLoop> loop;
    std::optional<WindowedLoop> windowed;
};

} // namespace sdltest
