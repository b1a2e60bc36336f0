// The driver's record of what the game played: one-shots from any source, kept across the
// sources' lives, and only the latest of them however long the run goes on.

#include "app/play/AudioLog.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AudioLog, KeepsTheLatestOneShotsOfEverySourceAndCountsThemAll) {
    engine::MemoryAssetSource assets;
    engine::Engine engine;
    engine.setAssets(&assets);
    ASSERT_EQ(engine.addScene("Sound", R"({"objects": [
        {"name": "Dipper", "components": [{"type": "AudioSource"}]},
        {"name": "Panel", "components": [{"type": "AudioSource"}]}]})"),
              "");
    ASSERT_EQ(engine.loadSceneNow("Sound"), "");
    auto shot = [&](const std::string& source, const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        engine.find(source)->GetComponent<engine::AudioSource>()->playOneShot(clip);
    };

    AudioLog log(3);
    shot("Dipper", "dip1");
    shot("Panel", "ding");
    log.observe(engine);
    shot("Dipper", "dip2");
    shot("Dipper", "dip3");
    log.observe(engine);
    log.observe(engine); // nothing new: nothing taken in twice
    EXPECT_EQ(log.oneShots().items(), (std::vector<std::string>{"ding", "dip2", "dip3"}));
    EXPECT_EQ(log.oneShots().added(), 4u);

    // A source that goes takes its own record with it; what was seen of it stays.
    engine.Destroy(engine.find("Dipper"));
    engine.step();
    shot("Panel", "ding2");
    log.observe(engine);
    EXPECT_EQ(log.oneShots().items(), (std::vector<std::string>{"dip2", "dip3", "ding2"}));
    EXPECT_EQ(log.oneShots().added(), 5u);
    EXPECT_EQ(AudioLog().oneShots().capacity(), AudioLog::defaultKept);
}

} // namespace
