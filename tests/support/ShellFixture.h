#pragma once
// A running engine for the shell and effect tests: stepped at 60 frames per second, with the real
// in-memory preference store, a headless application and headless input as the platform, and
// the classes of the shell and the ads registered. Scenes are given as text, or taken from the
// game's own scene folder with its real assets (those name every layer's classes: the tests of
// the whole game, in tests/app, register them all). Each test starts from an empty service table
// and the statics of the shell and the ads cleared.

#include "ads/AdsComponents.h"
#include "base/RunState.h"
#include "engine/ClassInfo.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/Pointer.h"
#include "engine/SceneFile.h"
#include "engine/ScreenMapping.h"
#include "engine/components/UiSelection.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "shell/ShellComponents.h"
#include "shell/toggleOnOff.h"
#include "support/GameContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace shelltest {

inline constexpr float frameTime = 1.0f / 60;

inline void clearShellStatics() {
    engine::RunStateRegistry::makeAllFresh();
}

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        registerAdsComponents(engine::classes());
        registerShellComponents(engine::classes());
        clearShellStatics();
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = prefs.get();
        engine.setAssets(&assets);
    }
    ~ShellFixture() override {
        platform::services() = platform::Services{};
        clearShellStatics();
    }

    // The application the engine drives from now on (null: none).
    void useApp(engine::Application* other) { engine.setPorts(engine::Ports{.app = other, .input = &input}); }

    // One frame, with the input of that frame taken in first, as the game loop does.
    void frame() {
        input.beginFrame();
        engine.step();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            frame();
    }
    // Steps until the engine's clock has reached `seconds` since the fixture's last mark.
    void runUntil(double seconds) {
        while (engine.time() - mark_ < seconds - 1e-6)
            frame();
    }
    void markTime() { mark_ = engine.time(); }
    double sinceMark() const { return engine.time() - mark_; }

    void addScene(const std::string& name, const std::string& json) {
        ASSERT_EQ(engine.addScene(name, json), "") << name;
    }
    void load(const std::string& name) { ASSERT_EQ(engine.loadSceneNow(name), "") << name; }

    // The game's own scenes and pictures, in place of scenes given as text.
    void useGameContent() { test::useGameContent(engine, folderAssets); }

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* obj = engine.find(path);
        EXPECT_TRUE(obj) << path << " is not in scene '" << engine.activeSceneName() << "'";
        if (!obj) throw std::runtime_error("missing object " + path);
        return *obj;
    }

    // A finger's tap on the middle of an object's picture: whatever lies on top there takes it,
    // in the next frame. Returns what was hit.
    engine::GameObject* tapOn(const std::string& path) {
        engine::GameObject* hit = test::tapMiddleOf(engine, object(path));
        frame();
        return hit;
    }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    engine::MemoryAssetSource assets;
    std::optional<platform::FolderAssetSource> folderAssets;
    engine::Engine engine{engine::Ports{.app = &app, .input = &input}};

private:
    double mark_ = 0;
};

} // namespace shelltest
