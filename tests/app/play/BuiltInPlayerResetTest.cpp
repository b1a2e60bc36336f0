// The built-in player's reset waits for the dipping object to rest before it presses the reset
// button; when the level is left and the next one loaded while it waits, it presses the reset
// button of the level on screen, not the one of the level that went.

#include "app/play/BuiltInPlayer.h"
#include "app/play/Finger.h"
#include "app/play/LevelState.h"
#include "app/play/NameResolver.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

class BuiltInPlayerReset : public ::testing::Test {
protected:
    BuiltInPlayerReset() { run.startLevel(1, 200); }

    test::HeadlessGame run;
    engine::Engine& engine_ = run.engine;
    Session& session_ = run.session;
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
    ASSERT_TRUE(Finger(run.input, run.app).tap(*dipper));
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
