// Colour-blind mode as the player sees it, drawn by the game's own renderer: the two palette
// colours nearest in grey give the same layer clearly different grey pictures once the mode is on
// (their symbols differ), where without it the pictures are all but the same; and with the mode on
// the player's shape, painted right, is still the reference picture pixel for pixel, symbols and
// all, so the symbols follow the layers they name.

#include "GameScene.h"
#include "Pictures.h"

#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "engine/components/SpriteRenderer.h"
#include "flow/ColourSymbols.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace drawtest {
namespace {

float greyOf(engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

int greyOf(engine::Rgba8 p) {
    return (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
}

// The two colours of the palette whose greys lie closest together.
std::pair<std::size_t, std::size_t> nearestInGrey(const std::vector<engine::Color>& palette) {
    std::pair<std::size_t, std::size_t> best{0, 1};
    float gap = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < palette.size(); ++a)
        for (std::size_t b = a + 1; b < palette.size(); ++b)
            if (const float g = std::abs(greyOf(palette[a]) - greyOf(palette[b])); g < gap) {
                gap = g;
                best = {a, b};
            }
    return best;
}

// Pixels whose greys differ by at least a quarter of the range: a difference anyone sees.
constexpr int clearly = 64;

struct GreyPictures {
    std::size_t clearlyDifferent = 0;
    float colourGap = 0;
};

// The level-1 reference shape painted in each of the two colours in turn, in grey.
GreyPictures paintTheLayerInTheNearestGreys(bool colourBlind) {
    GameScene game(1, "GamePlay", true, colourBlind);
    EXPECT_TRUE(game.ready) << game.player.failure();
    const LevelState level = game.level();
    const auto& palette = level.generator->ballLayersColorList;
    const auto [a, b] = nearestInGrey(palette);
    EXPECT_FALSE(level.controller->colorObjectslist_GL.empty());
    auto* layer = level.controller->colorObjectslist_GL.front()->GetComponent<engine::SpriteRenderer>();

    std::vector<std::vector<engine::Rgba8>> pictures;
    for (const std::size_t colour : {a, b}) {
        layer->color = palette[colour];
        game.session.frames(2);
        const engine::DrawList frame = engine::DrawList::build(engine::Engine::current());
        pictures.push_back(pictureOf(frame, *level.controller->RefBallHolder));
    }
    GreyPictures out;
    out.colourGap = std::abs(greyOf(palette[a]) - greyOf(palette[b]));
    for (std::size_t k = 0; k < pictures[0].size(); ++k)
        out.clearlyDifferent += std::abs(greyOf(pictures[0][k]) - greyOf(pictures[1][k])) >= clearly;
    return out;
}

TEST(ColourBlindPicture, ColoursOfNearlyTheSameGreyGiveClearlyDifferentGreyPicturesOfALayer) {
    const GreyPictures without = paintTheLayerInTheNearestGreys(false);
    const GreyPictures with = paintTheLayerInTheNearestGreys(true);
    EXPECT_LT(without.colourGap, 0.02f) << "the palette's nearest greys are a pair hard to tell apart";
    EXPECT_EQ(without.clearlyDifferent, 0u) << "without the mode only the colour tells them apart";
    // The shape is 512 pixels across here (about 180000 painted); a symbol about 110.
    EXPECT_GT(with.clearlyDifferent, 1500u) << "with the mode their symbols tell them apart";
}

class ColourBlindShapes : public ::testing::TestWithParam<int> {};

TEST_P(ColourBlindShapes, ThePlayersShapePaintedRightIsTheReferencePictureSymbolsAndAll) {
    GameScene game(GetParam(), "GamePlay", true, true);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    for (const Layer& layer : start.recipe)
        ASSERT_TRUE(game.player.dip(layer, game.deadline())) << game.player.failure();
    game.session.frames(2);
    const engine::DrawList frame = engine::DrawList::build(engine::Engine::current());
    const auto reference = pictureOf(frame, *start.controller->RefBallHolder);
    const auto player = pictureOf(frame, *start.controller->MainBallHolder);
    const Difference d = difference(reference, player);
    EXPECT_EQ(d.count, 0u) << "level " << GetParam() << ": first differing pixel at (" << d.first % 1080
                           << ", " << d.first / 1080 << "): reference " << reference[d.first] << ", player "
                           << player[d.first];

    // Each layer shows its colour's symbol, and as many times on both shapes.
    const auto& refLayers = start.controller->colorObjectslist_GL;
    std::vector<const engine::GameObject*> playerLayers;
    for (const auto& l : start.controller->colorObjectslist)
        if (l.live()) playerLayers.push_back(l.get());
    ASSERT_EQ(playerLayers.size(), refLayers.size());
    for (std::size_t k = 0; k < refLayers.size(); ++k) {
        int refMarks = 0, playerMarks = 0;
        const engine::Sprite* symbol = ColourSymbols::shownOn(*refLayers[k], &refMarks);
        EXPECT_EQ(ColourSymbols::shownOn(*playerLayers[k], &playerMarks), symbol) << "layer " << k;
        EXPECT_GE(refMarks, 1) << "layer " << k;
        EXPECT_EQ(playerMarks, refMarks) << "layer " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndThreeMasks, ColourBlindShapes, ::testing::Values(4, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace drawtest
