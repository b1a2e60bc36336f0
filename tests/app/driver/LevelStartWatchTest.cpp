// The watch over each level's start: a level begins with a new GameManager, and every level must
// start with what the first one started with. A small game whose surviving object leaves one
// thing behind at each level (a timed call, a routine, a tween, an object) is caught at the second
// level, by that count alone; one that leaves nothing is never reported.

#include "app/program/GameStatics.h"

#include "app/driver/LevelStartWatch.h"
#include "app/driver/SceneCensus.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lives on an object that survives scene loads and, in the first frame of each level, leaves
// one thing behind of the kind `what` names ("timer", "routine", "tween", "object"; else nothing).
class LeakEachLevel : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<LeakEachLevel>& c) {
        c.field("what", &LeakEachLevel::what).op("Later", &LeakEachLevel::Later);
    }
    std::string what;

    void Later() {}

    void Update() override {
        GameManager* level = GameManager::instance.get();
        if (!level || level == seen_.get()) return;
        seen_ = level;
        if (what == "timer") Invoke("Later", 3600);
        if (what == "routine") StartRoutine(waitAnHour());
        // Still waiting out its delay, so a later one does not take its place.
        if (what == "tween") engine::tween::move(*gameObject(), {1000, 0, 0}, 1).delay(3600);
        if (what == "object") engine::engine().CreateObject("Leftover", gameObject());
    }

private:
    static engine::Routine waitAnHour() { co_await engine::WaitSeconds{3600}; }
    engine::Ref<GameManager> seen_;
};

// The first scene with the surviving object, then lives of a level scene, a few frames each, the
// watch looking after every frame as the driver's does.
struct SmallGame {
    explicit SmallGame(const std::string& what) {
        GameStatics::reset();
        engine.setAssets(&assets);
        const std::string first = R"({"objects": [{"name": "Keeper", "survivesSceneLoad": true,
            "components": [{"type": "LeakEachLevel", "what": ")" +
                                  what + R"("}]}]})";
        EXPECT_EQ(engine.addScene("First", first), "");
        EXPECT_EQ(engine.addScene("Level", R"({"objects": [
            {"name": "Manager", "components": [{"type": "GameManager"}]},
            {"name": "Board", "children": [{"name": "Cell0"}, {"name": "Cell1"}]}]})"),
                  "");
        EXPECT_EQ(engine.loadSceneNow("First"), "");
    }
    ~SmallGame() { GameStatics::reset(); }
    SmallGame(const SmallGame&) = delete;
    SmallGame& operator=(const SmallGame&) = delete;

    std::vector<LevelStart> play(int levels) {
        std::vector<LevelStart> starts;
        for (int level = 1; level <= levels; ++level) {
            engine.LoadScene("Level");
            for (int frame = 0; frame < 3; ++frame) {
                engine.step();
                if (auto start = watch.look(engine, level)) starts.push_back(*start);
            }
        }
        return starts;
    }

    engine::MemoryAssetSource assets;
    engine::Engine engine;
    LevelStartWatch watch;
};

class LevelStartWatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::classes().add<LeakEachLevel>("LeakEachLevel");
        engine::classes().add<GameManager>("GameManager");
    }
};

TEST_F(LevelStartWatchTest, LevelsThatLeaveNothingBehindAllStartAlike) {
    SmallGame game("nothing");
    const auto starts = game.play(4);
    ASSERT_EQ(starts.size(), 4u) << "one start for each new GameManager, however many frames it lives";
    EXPECT_EQ(game.watch.starts(), 4);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(starts[k].level, static_cast<int>(k) + 1);
        // The keeper, the manager, the board and its two cells.
        EXPECT_EQ(starts[k].census, (SceneCensus{5, 0, 0, 0})) << starts[k].describe();
        EXPECT_GT(starts[k].memory.peakResident, 0u);
    }
    EXPECT_EQ(game.watch.mismatch(), "");
}

TEST_F(LevelStartWatchTest, WhatALevelLeavesBehindIsReportedAtTheNextLevelsStart) {
    struct Case {
        const char* what;
        std::size_t SceneCensus::*count;
    };
    for (const Case& c : {Case{"timer", &SceneCensus::timers}, Case{"routine", &SceneCensus::routines},
                          Case{"tween", &SceneCensus::tweens}, Case{"object", &SceneCensus::objects}}) {
        SCOPED_TRACE(c.what);
        SmallGame game(c.what);
        const auto starts = game.play(3);
        ASSERT_EQ(starts.size(), 3u);
        // Only the count of what was left behind moves, by one a level.
        SceneCensus expected = starts[0].census;
        for (const LevelStart& start : starts) {
            EXPECT_EQ(start.census, expected) << start.describe();
            ++(expected.*c.count);
        }
        EXPECT_EQ(game.watch.mismatch(), "level 2 starts with " + starts[1].census.describe() +
                                             ", where level 1 started with " + starts[0].census.describe())
            << "the first level that differs is the one told, not a later one";
    }
}

} // namespace
