// The built-in player's reset waits for the dipping object to rest before it presses the reset
// button; when the level is left and the next one loaded while it waits, it presses the reset
// button of the level on screen, not the one of the level that went.

#include "app/AudioLog.h"
#include "app/BuiltInPlayer.h"
#include "app/Finger.h"
#include "app/GameComponents.h"
#include "app/GameLoop.h"
#include "app/GameStatics.h"
#include "app/LevelState.h"
#include "app/NameResolver.h"
#include "app/Session.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class BuiltInPlayerReset : public ::testing::Test {
protected:
    BuiltInPlayerReset() {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = store_.get();
        s.analytics = &analytics_;
        store_->setInt("Accepted", 1);
        store_->setInt("Level", 1);
        store_->setInt("Diamonds", 200);
        const fs::path scenes = fs::path(TINCT_SOURCE_DIR) / "scenes";
        std::string error;
        const auto buildList = engine::readBuildList(scenes, error);
        EXPECT_FALSE(buildList.empty()) << error;
        engine_.setAssets(&assets_);
        engine_.setSceneFolder(scenes, buildList);
        EXPECT_EQ(engine_.loadSceneNow("GamePlay"), "");
        loop_.setInput(&input_);
    }
    ~BuiltInPlayerReset() override {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }

    std::unique_ptr<platform::SqlitePreferenceStore> store_ = platform::SqlitePreferenceStore::openInMemory();
    platform::FolderAssetSource assets_{fs::path(TINCT_SOURCE_DIR) / "assets"};
    platform::HeadlessApplication app_;
    platform::HeadlessInput input_;
    engine::Engine engine_{engine::Ports{.app = &app_, .input = &input_}};
    platform::JsonlAnalytics analytics_;
    AudioLog audio_;
    GameLoop loop_{engine_, app_, 60};
    Session session_{engine_, loop_, input_, app_, *store_, analytics_, audio_, 60, {}};
};

TEST_F(BuiltInPlayerReset, PressesTheResetOfTheLevelLoadedWhileItWaited) {
    BuiltInPlayer player(session_);
    ASSERT_TRUE(player.waitUntil(BuiltInPlayer::readyForDip, engine_.time() + 10, "the first level"));
    const engine::Ref<GameManager> first = GameManager::instance.get();

    // The skip loads the next level a second later; the dip keeps the dipping object moving past it.
    auto* skip = NameResolver::resolve("skip-diamonds").object;
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->GetComponent<engine::Button>()->press());
    engine::GameObject* dipper = NameResolver::resolve("dipper").object;
    ASSERT_NE(dipper, nullptr);
    ASSERT_TRUE(Finger(input_, app_).tap(*dipper));
    session_.frames(1);
    ASSERT_FALSE(BuiltInPlayer::readyForDip()) << "the dip is under way when the reset is asked for";

    ASSERT_TRUE(player.reset(engine_.time() + 20)) << player.failure();
    EXPECT_FALSE(first) << "the level skipped has gone";
    auto now = LevelState::read();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->number, 2);
    EXPECT_TRUE(now->record.empty());
    EXPECT_EQ(now->playerLayers, 0);
}

} // namespace
