// A scene load takes everything of the old scene with it: its objects, their pending timed calls,
// routines and tweens. What survives scene loads keeps all of its own.

#include "Probe.h"

#include "engine/MemoryAssetSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;
using test::Probe;

// Writes through the flag only when the routine is resumed after its wait, so a routine dropped
// before then leaves the flag as it was.
engine::Routine markAfter(float seconds, bool* flag) {
    co_await engine::WaitSeconds{seconds};
    *flag = true;
}

class SceneLoad : public ::testing::Test, public test::EngineFixture {
protected:
    // EXPECT rather than ASSERT, because ASSERT returns from the function it is in, which a
    // constructor does not allow. The final take drops what the load and the first frame wrote, so
    // a test counts only its own entries.
    SceneLoad() {
        engine.setAssets(&assets);
        EXPECT_EQ(engine.addScene("Level", R"({"objects": [
            {"name": "Keeper", "survivesSceneLoad": true, "components": [{"type": "Probe", "tag": "keeper"}]},
            {"name": "Local", "components": [{"type": "Probe", "tag": "local"}]}]})"),
                  "");
        EXPECT_EQ(engine.loadSceneNow("Level"), "");
        frames(1);
        take();
    }
    // Takes the journal as it counts, so a second call sees only what was written since the first.
    // To check several entries, take once and count in that copy.
    int count(const std::string& entry) {
        auto j = take();
        return static_cast<int>(std::count(j.begin(), j.end(), entry));
    }
    engine::MemoryAssetSource assets;
};

TEST_F(SceneLoad, DropsThePendingWorkOfTheOldSceneAndKeepsTheSurvivorsOwn) {
    auto* keeper = engine.find("Keeper")->GetComponent<Probe>();
    auto* local = engine.find("Local")->GetComponent<Probe>();
    // The load destroys this object, so a Ref is held, which then reads as false. The bare pointer
    // local must not be followed after the load.
    engine::Ref<GameObject> oldLocal(local->gameObject());
    keeper->Invoke("Ping", 0.5f);
    local->Invoke("Ping", 0.5f);
    bool keeperRoutine = false, localRoutine = false;
    keeper->StartRoutine(markAfter(0.5f, &keeperRoutine));
    local->StartRoutine(markAfter(0.5f, &localRoutine));
    // 3 units at 10 units a second take 0.3 s, and the timed calls and routines wait 0.5 s. All of
    // it is still pending when the load comes one frame later, and would be due within the 60
    // frames run after that.
    engine::tween::move(*keeper->gameObject(), {3, 0, 0}, 10).onComplete(keeper, "Pong");
    engine::tween::move(*local->gameObject(), {3, 0, 0}, 10).onComplete(local, "Pong");

    engine.LoadScene("Level"); // takes effect at the end of the next frame
    frames(1);
    EXPECT_FALSE(oldLocal) << "the old scene's object is gone";
    EXPECT_EQ(engine.find("Keeper")->GetComponent<Probe>(), keeper) << "the survivor is the same object";
    ASSERT_NE(engine.find("Local"), nullptr) << "the reloaded scene has a fresh one";
    take();

    frames(60);
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.Ping"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.Pong"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "local.Ping"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "local.Pong"), 0);
    EXPECT_TRUE(keeperRoutine);
    EXPECT_FALSE(localRoutine);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(SceneLoad, AFailedLoadKeepsTheSceneThatRuns) {
    auto* local = engine.find("Local")->GetComponent<Probe>();
    local->Invoke("Ping", 0.1f);
    engine.LoadScene("Nowhere");
    // At 60 frames a second this is about 0.17 s, enough for the failed load to have had its turn
    // and for the 0.1 s call to come due.
    frames(10);
    EXPECT_EQ(engine.find("Local")->GetComponent<Probe>(), local);
    EXPECT_EQ(count("local.Ping"), 1);
}

// An object that destroys itself while it is created, as a second copy of a survivor does.
class GoesAtOnce : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<GoesAtOnce>&) {}
    void Awake() override { engine::Destroy(gameObject()); }
};

// Searches down through the children as well, since the roots alone would not show a destroyed
// object left deeper in the tree.
bool anyDestroyedIn(const GameObject& obj) {
    if (obj.isDestroyed()) return true;
    for (std::size_t k = 0; k < obj.childCount(); ++k)
        if (anyDestroyedIn(*obj.child(k))) return true;
    return false;
}

TEST_F(SceneLoad, AnObjectDestroyedWhileTheSceneLoadsIsGoneWhenTheLoadEnds) {
    engine::classes().add<GoesAtOnce>("GoesAtOnce");
    ASSERT_EQ(engine.addScene("Shortlived", R"({"objects": [
        {"name": "Stays", "components": [{"type": "Probe", "tag": "stays"}]},
        {"name": "Doomed", "components": [{"type": "GoesAtOnce"}],
         "children": [{"name": "Part", "components": [{"type": "Probe", "tag": "part"}]}]}]})"),
              "");
    auto noneDestroyed = [&] {
        for (const auto& root : engine.roots())
            if (anyDestroyedIn(*root)) return false;
        return true;
    };
    // Loaded at once and loaded at the end of a frame alike.
    ASSERT_EQ(engine.loadSceneNow("Shortlived"), "");
    EXPECT_TRUE(noneDestroyed());
    EXPECT_EQ(engine.roots().size(), 2u) << "the survivor and the object that stays";
    // The deferred path this time. Stays from the first load is replaced by a fresh one while
    // Keeper carries over, so the count is 2 again, not 3.
    engine.LoadScene("Shortlived");
    frames(1);
    EXPECT_TRUE(noneDestroyed()) << "the frame that loaded the scene leaves no destroyed object behind";
    EXPECT_EQ(engine.roots().size(), 2u);
    EXPECT_EQ(engine.allComponents().size(), 2u) << "the probes of the survivor and of the object that stays";
    EXPECT_NE(engine.find("Stays"), nullptr);
}

} // namespace
