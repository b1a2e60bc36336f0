// The first scene: marks that the menu is not reached from game play and hands over to it.

#include "shell/splash.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "platform/Services.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

namespace {

// Drives the first scene through its whole life: the start step overwrites the stored mark, and a
// delayed call then switches to the menu. The scene must hold for five more steps and change on
// the sixth, since 6 frames of 1/60 s make 0.1 s.
TEST(Splash, StoresZeroAndLoadsTheMainMenuATenthOfASecondLater) {
    engine::classes().add<splash>("splash");
    auto prefs = platform::SqlitePreferenceStore::openInMemory();
    // Starting from 1 shows that the 0 read later was written by the component.
    prefs->setInt("IsFromGamePlay", 1);
    platform::services() = platform::Services{};
    platform::services().prefs = prefs.get();

    engine::MemoryAssetSource assets;
    engine::Engine engine;
    engine.setAssets(&assets);
    ASSERT_EQ(
        engine.addScene("First", R"({"objects": [{"name": "Splash", "components": [{"type": "splash"}]}]})"),
        "");
    ASSERT_EQ(engine.addScene("MainMenu", R"({"objects": [{"name": "Menu"}]})"), "");
    ASSERT_EQ(engine.loadSceneNow("First"), "");

    engine.step(); // the start step
    EXPECT_EQ(prefs->getInt("IsFromGamePlay"), 0);
    // Tells a stored 0 from a key that was removed.
    EXPECT_TRUE(prefs->hasKey("IsFromGamePlay"));
    for (int frame = 1; frame <= 5; ++frame) {
        engine.step();
        EXPECT_EQ(engine.activeSceneName(), "First") << frame << " frames after the start";
    }
    engine.step(); // 0.1 s after the start
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_TRUE(engine.find("Menu"));
    // The process-wide table holds a plain pointer to the local store, so it is emptied before
    // that store goes.
    platform::services() = platform::Services{};
}

} // namespace
