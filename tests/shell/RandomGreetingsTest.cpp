// The level-complete greeting: one picture picked at start from the list, once per component.

#include "support/LogCapture.h"
#include "support/ShellFixture.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/components/Image.h"
#include "shell/RandomGreetings_LevelComplete.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using shelltest::ShellFixture;

class Greeting : public ShellFixture {
protected:
    // The scenes refer to these pictures by name, so they are registered before any scene loads.
    // The placeholder is in none of the lists, which lets a test tell that no pick has been made
    // yet.
    Greeting() {
        for (const char* name : {"great", "awesome", "super", "wow", "placeholder"})
            assets.addBlankSprite(name, 4, 2);
    }

    // Every call adds and loads a scene under a new name, so each level in a test gets a fresh
    // component that has not picked yet.
    void loadGreeting(const std::string& pictures) {
        const std::string name = "Greeting" + std::to_string(sceneNumber++);
        addScene(name, R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Greeting", "components": [{"type": "Image", "sprite": "placeholder"},
              {"type": "RandomGreetings_LevelComplete", "randomGreetingImages": )" +
                           pictures + R"(}]}]}]})");
        load(name);
    }
    // The tests compare this pointer by identity with what assets.sprite gives for a name, so two
    // blank pictures of equal size still count as different.
    std::shared_ptr<engine::Sprite> shown() {
        return object("Canvas/Greeting").GetComponent<engine::Image>()->sprite;
    }

    test::LogCapture log;
    // Refers to the lines inside log, so it has to be declared after it.
    std::vector<std::string>& logLines = log.lines;
    int sceneNumber = 0;
};

// A list of one leaves nothing to chance, so this test fixes the moment of the pick: not during
// the load, but by the end of the first frame.
TEST_F(Greeting, OnePictureIsAlwaysTheOneShown) {
    for (int level = 0; level < 8; ++level) {
        loadGreeting(R"(["wow"])");
        EXPECT_EQ(shown(), assets.sprite("placeholder")) << "picked before the start";
        frame();
        EXPECT_EQ(shown(), assets.sprite("wow")) << "level " << level;
    }
}

TEST_F(Greeting, EachFreshComponentPicksOnceFromTheWholeList) {
    const std::vector<std::string> names = {"great", "awesome", "super", "wow"};
    std::set<std::string> seen;
    for (int level = 0; level < 40; ++level) {
        loadGreeting(R"(["great", "awesome", "super", "wow"])");
        frame();
        // Stays empty when the shown picture matches no name in the list, for instance when the
        // placeholder was never replaced.
        std::string picked;
        for (const auto& n : names)
            if (shown() == assets.sprite(n)) picked = n;
        ASSERT_FALSE(picked.empty()) << "level " << level << " shows a picture outside the list";
        seen.insert(picked);
        // Five more frames would reveal a component that picks again on each update.
        frames(5);
        EXPECT_EQ(shown(), assets.sprite(picked)) << "the pick changed after the start";
    }
    // Forty seeded picks of four reach every picture; a pick that never reaches the last picture
    // (an inclusive or shortened range) would leave one out.
    EXPECT_EQ(seen.size(), names.size());
}

TEST_F(Greeting, ThePickLeavesTheGamesOwnDrawsAlone) {
    engine.random().seed(5);
    for (int level = 0; level < 5; ++level) {
        loadGreeting(R"(["great", "awesome", "super", "wow"])");
        frame();
    }
    // A source with the same seed that nothing has drawn from. The next draws agree if the
    // greetings took none from the game's source, and the wide range makes agreement by chance
    // very unlikely.
    engine::Random untouched(5);
    EXPECT_EQ(engine.random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST_F(Greeting, LogsImagePassedOnceAtStart) {
    loadGreeting(R"(["great", "awesome"])");
    EXPECT_TRUE(std::find(logLines.begin(), logLines.end(), "ImagePassed") == logLines.end());
    // Three frames are run so that a line logged on every frame would be counted three times.
    frames(3);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "ImagePassed"), 1);
}

} // namespace
