// The two painted shapes as the player sees them: once the last right dip of a level is painted,
// the player's shape and the reference shape are the same picture, pixel for pixel, and a wrong
// dip makes them differ. Each shape's layers are drawn alone by the game's own renderer (its
// texture upload, tints, blending and drawing order) at one scale, so what is compared is what
// reaches the screen rather than the layers' data; on screen the two shapes differ only in where
// they stand and their holders' scale.

#include "GameScene.h"
#include "Pictures.h"

#include "core/Controller.h"

#include <algorithm>

namespace drawtest {
namespace {

struct LevelCase {
    int level;
    int masks; // masked layers over the bottom one, by the level's difficulty
};

class ShapePicture : public ::testing::TestWithParam<LevelCase> {};

int masksOf(const Layer& layer) {
    return static_cast<int>(std::count_if(layer.begin() + 1, layer.end(), [](int m) { return m >= 0; }));
}

// A dip that is wrong for the layer in a small way: another of the level's masks in place of the
// first one, or, with no mask, another of the level's colours.
Layer wrongFor(const Layer& right, const LevelState& level) {
    Layer wrong = right;
    if (masksOf(right) > 0) {
        for (int m : level.masks)
            if (std::find(right.begin() + 1, right.end(), m) == right.end()) {
                wrong[1] = m;
                return wrong;
            }
    }
    for (int c : level.colors)
        if (c != right[0]) {
            wrong[0] = c;
            return wrong;
        }
    return wrong;
}

struct Shapes {
    std::vector<engine::Rgba8> reference, player;
};

Shapes drawShapes(const Controller& controller) {
    const engine::DrawList frame = engine::DrawList::build(engine::Engine::current());
    return {pictureOf(frame, *controller.RefBallHolder), pictureOf(frame, *controller.MainBallHolder)};
}

TEST_P(ShapePicture, PlayerShapeIsTheReferencePictureAfterTheLastRightDipAndNotAfterAWrongOne) {
    const LevelCase c = GetParam();
    GameScene game(c.level);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    const std::vector<Layer> recipe = start.recipe;
    ASSERT_FALSE(recipe.empty());
    const auto masked =
        std::count_if(recipe.begin(), recipe.end(), [](const Layer& l) { return masksOf(l) > 0; });
    ASSERT_EQ(masked, c.masks) << "level " << c.level;

    // Every layer right but the last, then the last one wrong.
    for (std::size_t k = 0; k + 1 < recipe.size(); ++k)
        ASSERT_TRUE(game.player.dip(recipe[k], game.deadline())) << game.player.failure();
    const Layer wrong = wrongFor(recipe.back(), start);
    ASSERT_NE(wrong, recipe.back());
    ASSERT_TRUE(game.player.dip(wrong, game.deadline())) << game.player.failure();
    const Shapes afterWrong = drawShapes(*start.controller);
    const Difference wrongDiff = difference(afterWrong.reference, afterWrong.player);
    EXPECT_GT(wrongDiff.count, 1000u) << "a wrong last dip must show; level " << c.level;

    // Start over and paint the recipe right.
    ASSERT_TRUE(game.player.reset(game.deadline())) << game.player.failure();
    for (const Layer& layer : recipe)
        ASSERT_TRUE(game.player.dip(layer, game.deadline())) << game.player.failure();
    EXPECT_EQ(game.level().i, static_cast<int>(recipe.size())) << "every layer judged right";
    const Shapes right = drawShapes(*start.controller);
    const engine::Rgba8 white{255, 255, 255, 255};
    // The shape is 512 pixels across at this scale: most of its disc is painted.
    EXPECT_GT(countNot(right.reference, white), 180000u);
    const Difference d = difference(right.reference, right.player);
    EXPECT_EQ(d.count, 0u) << "level " << c.level << ": first differing pixel at (" << d.first % 1080 << ", "
                           << d.first / 1080 << "): reference " << right.reference[d.first] << ", player "
                           << right.player[d.first];
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, ShapePicture,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{4, 1}, LevelCase{8, 2},
                                           LevelCase{12, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace drawtest
