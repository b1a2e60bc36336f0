// What the game shows of the player's choices and progress, played through taps on the real
// game-play scene: the ring on the chosen colour and the lit mask buttons through one table of
// presses, the progress dots that follow the match check's position frame by frame, and the
// verdict of each dip, which never moves the dipping object.

#include "GameScene.h"
#include "Pictures.h"

#include "app/driver/ShapeRects.h"
#include "app/driver/StateDump.h"
#include "app/play/NameResolver.h"
#include "core/Controller.h"
#include "core/DipVerdictCue.h"
#include "core/LevelGenerator.h"
#include "core/ProgressDots.h"
#include "core/SelectionMarks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace drawtest {
namespace {

using Json = nlohmann::ordered_json;

template <class T> T* component(engine::Engine& engine) {
    auto all = engine.findAll<T>();
    return all.empty() ? nullptr : all.front();
}

engine::GameObject* named(const std::string& name) {
    return NameResolver::resolve(name).object;
}

// Taps a control by its script name, as the built-in player's finger does.
bool press(GameScene& game, const std::string& name) {
    engine::GameObject* obj = named(name);
    return obj && game.player.press(*obj);
}

// Taps the dipping object and waits until its dip is over and the level waits for the next.
bool dipAsSelected(GameScene& game) {
    engine::GameObject* dipper = named("dipper");
    if (!dipper || !game.player.press(*dipper)) return false;
    game.wait(0.3); // the dip has begun
    return game.player.waitUntil([] { return BuiltInPlayer::readyForDip(); }, game.deadline(),
                                 "the dip's end");
}

int slotOf(const std::vector<int>& ids, int id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

TEST(SelectionMarks, TheRingAndTheLitMasksFollowEveryPress) {
    GameScene game(8); // two masks
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    ASSERT_EQ(start.colors.size(), 4u);
    ASSERT_EQ(start.masks.size(), 2u);
    const int bucketSlot = slotOf(start.colors, start.bucket);
    ASSERT_GE(bucketSlot, 0) << "the bucket starts with one of the level's colours";

    struct Step {
        std::string action; // a control to press, "dip", "reset" or "" (nothing: the level's start)
        int ring;           // the colour slot with the ring
        std::vector<bool> lit;
    };
    const std::vector<Step> steps = {
        {"", bucketSlot, {false, false}}, // the bucket's starting colour has the ring
        {"color2", 2, {false, false}},
        {"mask1", 2, {false, true}},
        {"mask0", 2, {true, true}},
        {"mask1", 2, {true, false}}, // a second press deselects
        {"color0", 0, {true, false}},
        {"dip", 0, {false, false}}, // the dip releases the masks, the
                                    // colour stays chosen
        {"mask1", 0, {false, true}},
        {"reset", 0, {false, false}}, // so does a reset
        {"color3", 3, {false, false}},
        {"mask0", 3, {true, false}},
    };
    auto* marks = component<SelectionMarks>(game.engine);
    ASSERT_NE(marks, nullptr);
    for (const Step& step : steps) {
        const std::string what = step.action.empty() ? "the start" : "after " + step.action;
        if (step.action == "dip") {
            ASSERT_TRUE(dipAsSelected(game)) << game.player.failure();
        } else if (step.action == "reset") {
            ASSERT_TRUE(game.player.reset(game.deadline())) << game.player.failure();
        } else if (!step.action.empty()) {
            ASSERT_TRUE(press(game, step.action)) << step.action;
        }
        game.wait(0.3); // the rings' entrance

        const Json ui = StateDump::of(game.session)["ui"];
        EXPECT_EQ(ui["colorRing"], step.ring) << what;
        EXPECT_EQ(ui["masksLit"], Json(step.lit)) << what;

        // Drawn where the dump says: the ring around its button, over it.
        const engine::DrawList frame = engine::DrawList::build(game.engine);
        engine::GameObject* ring = marks->colorRings.at(static_cast<std::size_t>(step.ring)).get();
        engine::GameObject* button = named("color" + std::to_string(step.ring));
        ASSERT_TRUE(ring && button);
        std::ptrdiff_t ringAt = -1, buttonAt = -1;
        for (std::size_t k = 0; k < frame.items().size(); ++k) {
            const engine::DrawItem& item = frame.items()[k];
            if (item.object == ring) {
                ringAt = static_cast<std::ptrdiff_t>(k);
                EXPECT_NEAR(item.quad.centre().x, button->worldPosition().x, 1e-3f) << what;
                EXPECT_NEAR(item.quad.centre().y, button->worldPosition().y, 1e-3f) << what;
            }
            if (item.object == button) buttonAt = static_cast<std::ptrdiff_t>(k);
        }
        EXPECT_GT(ringAt, buttonAt) << what << ": the ring is drawn, over its button";
        int ringsDrawn = 0;
        for (const engine::DrawItem& item : frame.items())
            for (const auto& r : marks->colorRings)
                ringsDrawn += item.object == r.get();
        EXPECT_EQ(ringsDrawn, 1) << what << ": one colour is chosen";
    }
}

TEST(ProgressDots, FilledDotsNumberTheMatchPositionInEveryFrame) {
    GameScene game(8); // three layers
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    const std::size_t layers = start.recipe.size();
    ASSERT_EQ(layers, 3u);
    auto* dots = component<ProgressDots>(game.engine);
    ASSERT_NE(dots, nullptr);

    int frames = 0, stepsBack = 0, lastFilled = 0, mostFilled = 0;
    std::string fault;
    game.session.afterFrame = [&] {
        const Json d = StateDump::of(game.session);
        const int i = d["level"]["i"];
        const int shown = d["ui"]["dots"]["shown"], filled = d["ui"]["dots"]["filled"];
        if (fault.empty() && (shown != static_cast<int>(layers) || filled != std::min(i, shown)))
            fault = "frame " + std::to_string(frames) + ": i = " + std::to_string(i) + ", dots " +
                    std::to_string(filled) + " of " + std::to_string(shown);
        stepsBack += filled < lastFilled;
        mostFilled = std::max(mostFilled, filled);
        lastFilled = filled;
        ++frames;
    };
    // A right bottom layer, then a wrong layer steps back, then the whole level.
    ASSERT_TRUE(game.player.dip(start.recipe[0], game.deadline())) << game.player.failure();
    Layer wrong = start.recipe[1];
    wrong[1] = -1; // its colour without its mask
    ASSERT_TRUE(game.player.dip(wrong, game.deadline())) << game.player.failure();
    ASSERT_TRUE(game.player.solve(game.deadline())) << game.player.failure();
    game.session.afterFrame = nullptr;
    EXPECT_EQ(fault, "");
    EXPECT_GE(stepsBack, 1) << "the wrong dip stepped the dots back";
    EXPECT_EQ(mostFilled, 3) << "every dot filled at the end";

    // Drawn in a row under the player's shape, the filled ones first.
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    const ShapeRects rects = ShapeRects::of(*start.controller);
    ASSERT_TRUE(rects.player);
    int drawn = 0;
    for (const engine::DrawItem& item : frame.items())
        for (const auto& dot : dots->dots)
            if (item.object == dot.get()) {
                ++drawn;
                const PixelPoint at = pixelOf(frame, item.quad.centre());
                EXPECT_GT(at.y, rects.player->y + rects.player->h) << "below the player's shape";
                EXPECT_NEAR(at.x, rects.player->x + rects.player->w / 2, rects.player->w / 2);
            }
    EXPECT_EQ(drawn, 3);
}

// The dipping object's place in every frame of a wrong and a right dip, with the verdict cues
// running or switched off.
struct DipRun {
    std::vector<engine::Vec3> dipperAt;
    std::vector<engine::Vec3> outlineAt;
    std::vector<Json> cues; // each frame's ui.notQuiteShown and ui.outlineCue
};

DipRun playWrongThenRight(bool cues) {
    DipRun run;
    GameScene game(4);
    EXPECT_TRUE(game.ready) << game.player.failure();
    auto* cue = component<DipVerdictCue>(game.engine);
    EXPECT_NE(cue, nullptr);
    if (!cue) return run;
    cue->setEnabled(cues);
    engine::GameObject* dipper = named("dipper");
    game.session.afterFrame = [&] {
        run.dipperAt.push_back(dipper->worldPosition());
        run.outlineAt.push_back(cue->outline->worldPosition());
        const Json ui = StateDump::of(game.session)["ui"];
        run.cues.push_back(Json::array({ui["notQuiteShown"], ui["outlineCue"]}));
    };
    const LevelState start = game.level();
    Layer wrong = start.recipe[0];
    for (int id : start.colors)
        if (id != start.recipe[0][0]) wrong[0] = id;
    EXPECT_TRUE(game.player.dip(wrong, game.deadline())) << game.player.failure();
    game.wait(1.5);
    EXPECT_TRUE(game.player.dip(start.recipe[0], game.deadline())) << game.player.failure();
    game.wait(1.0);
    game.session.afterFrame = nullptr;
    return run;
}

TEST(DipVerdictCue, AWrongDipFlashesAndSaysNotQuiteForASecondARightOneFlashesGreen) {
    const DipRun run = playWrongThenRight(true);
    ASSERT_FALSE(run.cues.empty());
    // The frames that show each cue, in order.
    std::vector<std::size_t> notQuite, wrongFlash, rightFlash;
    for (std::size_t f = 0; f < run.cues.size(); ++f) {
        if (run.cues[f][0] == true) notQuite.push_back(f);
        if (run.cues[f][1] == "wrong") wrongFlash.push_back(f);
        if (run.cues[f][1] == "right") rightFlash.push_back(f);
    }
    ASSERT_FALSE(notQuite.empty()) << "the wrong dip says so";
    ASSERT_FALSE(wrongFlash.empty());
    ASSERT_FALSE(rightFlash.empty()) << "the right dip is cheered";
    // About a second, in one piece, and all before the right dip's flash.
    EXPECT_EQ(notQuite.back() - notQuite.front() + 1, notQuite.size());
    EXPECT_NEAR(static_cast<double>(notQuite.size()) / 60, 1.0, 0.05);
    EXPECT_LT(notQuite.back(), rightFlash.front());
    EXPECT_LT(wrongFlash.back(), rightFlash.front());
    // The outline shakes while the red flash shows.
    bool shook = false;
    for (std::size_t f : wrongFlash)
        shook |= std::abs(run.outlineAt[f].x - run.dipperAt[f].x) > 0.05f;
    EXPECT_TRUE(shook);
}

TEST(DipVerdictCue, NeverMovesTheDippingObject) {
    const DipRun with = playWrongThenRight(true);
    const DipRun without = playWrongThenRight(false);
    ASSERT_FALSE(with.dipperAt.empty());
    ASSERT_EQ(with.dipperAt.size(), without.dipperAt.size());
    for (std::size_t f = 0; f < with.dipperAt.size(); ++f) {
        ASSERT_EQ(with.dipperAt[f].x, without.dipperAt[f].x) << "frame " << f;
        ASSERT_EQ(with.dipperAt[f].y, without.dipperAt[f].y) << "frame " << f;
    }
}

} // namespace
} // namespace drawtest
