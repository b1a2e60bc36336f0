// The colour cycling: the first pick 0.1 s after creation, then one every 0.11 s for as long as
// the component exists, every image taking the same picked colour.

#include "support/ShellFixture.h"

#include "base/Random.h"
#include "engine/components/Image.h"
#include "shell/RandomColor.h"

#include <vector>

namespace {

using shelltest::ShellFixture;

// Frames of a hundredth of a second, so that 0.1 s is 10 frames and 0.11 s is 11: the first run
// falls in frame 10 after creation and run k (from 0) in frame 10 + 11 k.
constexpr float tick = 0.01f;
bool runsInFrame(int frame) {
    return frame >= 10 && (frame - 10) % 11 == 0;
}
int runsBy(int frame) {
    return frame < 10 ? 0 : 1 + (frame - 10) / 11;
}

const engine::Color black{0, 0, 0, 1};
const char* const sixColours = "[[1,0,0,1],[0,1,0,1],[0,0,1,1],[1,1,0,1],[0,1,1,1],[1,0,1,1]]";
const engine::Color palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                 {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

class ColourCycle : public ShellFixture {
protected:
    static constexpr std::uint64_t seed = 77;

    ColourCycle() {
        engine.effectsRandom().seed(seed);
        engine.setFrameSeconds(tick);
    }

    void loadCycle(const std::string& colours, const std::string& images) {
        addScene("Cycle", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
            {"name": "B", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
            {"name": "Cycle", "components": [{"type": "RandomColor", "colorList": )" +
                              colours + R"(, "imagesList": )" + images + R"(}]}]}]})");
        load("Cycle");
        cycle = object("Canvas/Cycle").GetComponent<RandomColor>();
    }
    engine::Image& image(const char* path) { return *object(path).GetComponent<engine::Image>(); }

    // The picks of the first runs: the draws of a source seeded like the engine's effects source,
    // which only the cycle draws from in these scenes.
    static std::vector<int> picks(int runs, int colours) {
        engine::Random replay(seed);
        std::vector<int> out;
        for (int k = 0; k < runs; ++k)
            out.push_back(replay.range(0, colours));
        return out;
    }

    RandomColor* cycle = nullptr;
};

TEST_F(ColourCycle, WithNoImagesNothingIsColouredAndTheCycleStillRunsEvery011Seconds) {
    loadCycle(sixColours, "[]");
    const std::vector<int> expected = picks(40, 6);
    // A first run at another time, or another period, puts the picks out of step within a few
    // runs (the picks differ from one run to the next often enough).
    for (int frame = 1; frame <= 400; ++frame) {
        engine.step();
        const int runs = runsBy(frame);
        ASSERT_EQ(cycle->randomNum, runs == 0 ? 0 : expected[static_cast<std::size_t>(runs - 1)])
            << "frame " << frame << ", after " << runs << " runs";
        ASSERT_TRUE(cycle->IsInvoking("ChangeColor")) << "frame " << frame;
    }
    EXPECT_EQ(image("Canvas/A").color, black);
    EXPECT_EQ(image("Canvas/B").color, black);
}

TEST_F(ColourCycle, EveryRunGivesAllListedImagesThePickedColourAndNothingElseColoursThem) {
    loadCycle(sixColours, R"(["Canvas/A", "Canvas/B"])");
    const std::vector<int> expected = picks(20, 6);
    for (int frame = 1; frame <= 200; ++frame) {
        engine.step();
        const engine::Color want =
            runsInFrame(frame) ? palette[expected[static_cast<std::size_t>(runsBy(frame) - 1)]] : black;
        ASSERT_EQ(image("Canvas/A").color, want) << "frame " << frame;
        ASSERT_EQ(image("Canvas/B").color, want) << "frame " << frame;
        // Something else colours the images between runs, so each run shows as a change.
        image("Canvas/A").color = black;
        image("Canvas/B").color = black;
    }
}

TEST_F(ColourCycle, WithOneColourEveryRunAppliesIt) {
    loadCycle("[[0.2, 0.4, 0.6, 1]]", R"(["Canvas/A", "Canvas/B"])");
    const engine::Color only{0.2f, 0.4f, 0.6f, 1};
    int applied = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        engine.step();
        if (runsInFrame(frame)) {
            EXPECT_EQ(image("Canvas/A").color, only) << "frame " << frame;
            EXPECT_EQ(image("Canvas/B").color, only) << "frame " << frame;
            EXPECT_EQ(cycle->randomNum, 0);
            ++applied;
        }
        image("Canvas/A").color = black;
        image("Canvas/B").color = black;
    }
    EXPECT_EQ(applied, runsBy(120));
}

TEST_F(ColourCycle, AnImageThatIsGoneIsSkippedAndTheOthersAreStillColoured) {
    loadCycle("[[0.2, 0.4, 0.6, 1]]", R"(["Canvas/A", "Canvas/B"])");
    engine.Destroy(&object("Canvas/A"));
    for (int frame = 1; frame <= 30; ++frame)
        engine.step();
    EXPECT_EQ(image("Canvas/B").color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_TRUE(cycle->IsInvoking("ChangeColor"));
}

TEST_F(ColourCycle, ThePicksLeaveTheGamesOwnDrawsAlone) {
    engine.random().seed(5);
    loadCycle(sixColours, R"(["Canvas/A"])");
    for (int frame = 1; frame <= 100; ++frame)
        engine.step();
    engine::Random untouched(5);
    EXPECT_EQ(engine.random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST_F(ColourCycle, TheCycleEndsWithItsObject) {
    loadCycle(sixColours, "[]");
    for (int frame = 1; frame <= 50; ++frame)
        engine.step();
    ASSERT_GT(engine.pendingTimedCalls(), 0u);
    engine.Destroy(&object("Canvas/Cycle"));
    engine.step();
    engine.step();
    EXPECT_EQ(engine.pendingTimedCalls(), 0u);
}

} // namespace
