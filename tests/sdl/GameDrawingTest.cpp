// The game-play screen as drawn: each colour button shows its palette colour, a selected frame
// mask lies over the player's shape (in drawing order and in the picture), and the dump's shape
// rectangles are where the shapes are in a screenshot.

#include "GameScene.h"
#include "Pictures.h"

#include "app/driver/ShapeRects.h"
#include "core/Controller.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "flow/GameManager.h"

namespace drawtest {
namespace {

// The parameter is the number of the level that GameScene starts, so the checks run once for each
// level listed below.
class ColourButtons : public ::testing::TestWithParam<int> {};

TEST_P(ColourButtons, EachShowsItsPaletteColourAtItsCentre) {
    GameScene game(GetParam());
    ASSERT_TRUE(game.ready) << game.player.failure();
    game.wait(0.5); // the buttons' entrance
    const LevelState level = game.level();
    ASSERT_EQ(level.colors.size(), 4u);
    // One draw list serves both the picture and the later search for each button's pixel. If the
    // list were built again after another frame, a moving button could be looked for where it was
    // not drawn.
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    platform::SdlOffscreen picture;
    picture.draw(frame);
    for (int id : level.colors) {
        engine::GameObject* button = level.colorButton(id);
        ASSERT_NE(button, nullptr) << "colour " << id;
        auto* image = button->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        // The area is optional, so it is asserted before it is read; a button without one ends the
        // test here.
        const auto area = engine::DrawList::areaOf(*image);
        ASSERT_TRUE(area.has_value());
        const PixelPoint centre = pixelOf(frame, area->centre());
        // A colour id doubles as an index into the palette. The checked at() throws on an id out
        // of range, which fails the test instead of reading past the list.
        const engine::Rgba8 expected =
            rgba(level.generator->ballLayersColorList.at(static_cast<std::size_t>(id)));
        EXPECT_TRUE(near(picture.pixel(centre.x, centre.y), expected))
            << "colour " << id << " at (" << centre.x << ", " << centre.y
            << "): " << picture.pixel(centre.x, centre.y) << ", palette " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ColourButtons, ::testing::Values(1, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A texel of the sprite's texture whose whole neighbourhood has this alpha, in the middle rows.
std::optional<std::pair<int, int>> texelWithAlpha(const engine::Sprite& s, std::uint8_t alpha, int reach) {
    // Tries candidates row by row and returns the first whose square of 2 * reach + 1 texels a
    // side has the wanted alpha throughout. Columns stay reach away from both sides; rows have no
    // such guard and rely on the middle third being far enough from top and bottom, which for a
    // reach of 3 takes a height of at least 9.
    const engine::Texture& t = *s.texture;
    for (int y = t.height() / 3; y < 2 * t.height() / 3; ++y)
        for (int x = reach; x < t.width() - reach; ++x) {
            // Both inner loops test this flag, so the first texel that differs ends the search
            // around this candidate.
            bool all = true;
            for (int dy = -reach; dy <= reach && all; ++dy)
                for (int dx = -reach; dx <= reach && all; ++dx)
                    all = t.getPixel(x + dx, y + dy).a == alpha;
            if (all) return std::pair{x, y};
        }
    // Also the answer for a texture narrower than the square, as the column loop then never runs.
    return std::nullopt;
}

TEST(FrameMask, SelectedMaskLiesOverThePlayersShape) {
    GameScene game(4);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    // The first layer is painted before the mask is pressed, so there is a colour under the mask
    // to compare with.
    ASSERT_TRUE(game.player.dip(start.recipe.at(0), game.deadline())) << game.player.failure();
    ASSERT_EQ(start.masks.size(), 1u);
    ASSERT_TRUE(game.player.press(*start.maskButton(start.masks[0])));
    game.wait(0.5); // its entrance
    const Controller& controller = *start.controller;
    ASSERT_EQ(controller.FrameMaskApplyObjlist.size(), 1u);
    engine::GameObject* frameMask = controller.FrameMaskApplyObjlist[0].get();
    ASSERT_NE(frameMask, nullptr);

    // Its drawing order, and its place in the frame, above every layer of the player's shape.
    const auto* maskRenderer = frameMask->GetComponent<engine::SpriteRenderer>();
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    // Signed, so that -1 can mean "not found"; the assertions after the loop rely on it.
    std::ptrdiff_t maskAt = -1, lastLayerAt = -1;
    const engine::DrawItem* maskItem = nullptr;
    for (std::size_t k = 0; k < frame.items().size(); ++k) {
        const engine::DrawItem& item = frame.items()[k];
        if (item.object == frameMask) {
            maskAt = static_cast<std::ptrdiff_t>(k);
            maskItem = &item;
        }
        // Each drawn item of the player's shape is compared by sorting order as it passes, and the
        // last one's place is kept for the comparison of places below.
        if (isUnder(item.object, controller.MainBallHolder.get())) {
            lastLayerAt = static_cast<std::ptrdiff_t>(k);
            EXPECT_GT(maskRenderer->sortingOrder, item.sortingOrder);
        }
    }
    ASSERT_GE(lastLayerAt, 0) << "the painted layer is drawn";
    ASSERT_NE(maskItem, nullptr) << "the frame mask is drawn";
    EXPECT_GT(maskAt, lastLayerAt);

    // In the picture: where the frame mask veils the shape in see-through white, the layer's
    // colour shows through it, lightened.
    const auto texel = texelWithAlpha(*maskItem->sprite, 146, 3);
    // With a reach of 3, a 7 by 7 patch shares the alpha, so rounding to a pixel or blending with
    // neighbouring texels still reads the plain veil.
    ASSERT_TRUE(texel.has_value()) << "the frame picture has a veil of alpha 146";
    const auto& c = maskItem->quad.corners;
    // The half moves from the texel's corner to its centre: texel 100 of a 512 wide rect gives
    // 100.5 / 512, about 0.196. The sprite's rect is taken to start at the texture's origin.
    const float u = (static_cast<float>(texel->first) + 0.5f) / maskItem->sprite->rect.w;
    const float v = (static_cast<float>(texel->second) + 0.5f) / maskItem->sprite->rect.h;
    // Walks from corner 0 along the edges to corners 1 and 3, so a turned or scaled quad is
    // followed too.
    const engine::Vec2 world = c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v;
    const PixelPoint at = pixelOf(frame, world);
    platform::SdlOffscreen picture;
    picture.draw(frame);
    const engine::Color layerColour = controller.colorList.at(static_cast<std::size_t>(start.recipe[0][0]));
    const engine::Rgba8 veil = maskItem->sprite->texture->getPixel(texel->first, texel->second);
    // The veil's colour goes in opaque because its alpha is already in the weight: with a tint
    // alpha of 1 that is 146 / 255, about 0.57.
    const engine::Rgba8 expected =
        blend(rgba(layerColour), {veil.r, veil.g, veil.b, 255}, maskItem->tint.a * 146.0f / 255);
    // Were the two colours close, the next check would pass even with no mask drawn.
    ASSERT_FALSE(near(expected, rgba(layerColour), 20)) << "the veil shows";
    EXPECT_TRUE(near(picture.pixel(at.x, at.y), expected, 3))
        << "at (" << at.x << ", " << at.y << "): " << picture.pixel(at.x, at.y) << ", expected " << expected
        << " (the layer alone: " << rgba(layerColour) << ")";
}

// The frame masks drawn now: what lies over the player's shape.
std::size_t frameMasksDrawn(engine::Engine& engine) {
    // Counts from a fresh draw list, so a mask that exists but is not drawn adds nothing. Items
    // may have no object, hence the null test first.
    std::size_t n = 0;
    const engine::DrawList frame = engine::DrawList::build(engine);
    for (const engine::DrawItem& item : frame.items())
        n += item.object && item.object->GetComponent<DiyFrameMaskController>() != nullptr;
    return n;
}

TEST(FrameMask, AFinishedShapeShowsNoMaskOverItAndTakesNone) {
    GameScene game(4);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    ASSERT_EQ(start.recipe.size(), 2u);
    // The second number of a recipe step is its mask, with -1 for none; the first is the colour.
    ASSERT_NE(start.recipe[1][1], -1) << "the top layer is cut by a mask";
    ASSERT_TRUE(game.player.dip(start.recipe.at(0), game.deadline())) << game.player.failure();
    ASSERT_TRUE(game.player.dip(start.recipe.at(1), game.deadline())) << game.player.failure();
    ASSERT_EQ(start.controller->rightChecks, 2) << "the shape is finished";
    game.wait(0.3); // the masks' exit
    EXPECT_EQ(frameMasksDrawn(game.engine), 0u) << "the finished shape shows as it is";
    // The press itself must succeed, so the zero count after it cannot come from a button that was
    // never pressed.
    ASSERT_TRUE(game.player.press(*start.maskButton(start.masks[0])));
    game.wait(0.3);
    EXPECT_EQ(frameMasksDrawn(game.engine), 0u) << "no mask is chosen on a finished shape";
    // Had the game already ended, the counts above would say nothing about a shape still in play.
    EXPECT_FALSE(GameManager::isGameOver) << "all of it before the panel";
}

TEST(ShapeRectangles, AreWhereTheShapesAreInTheScreenshot) {
    GameScene game(1);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState level = game.level();
    ASSERT_TRUE(game.player.dip(level.recipe.at(0), game.deadline())) << game.player.failure();
    game.wait(0.1);
    const ShapeRects rects = ShapeRects::of(*level.controller);
    ASSERT_TRUE(rects.reference && rects.player);
    platform::SdlOffscreen picture;
    picture.draw(engine::DrawList::build(game.engine));
    // The layer picture's disc starts this far in from its square's sides.
    const auto* layer = level.controller->mainBallObj->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(layer && layer->sprite);
    const engine::Texture& t = *layer->sprite->texture;
    // Counts texels along the middle row from the left up to the first fully opaque one, so a soft
    // edge belongs to the margin. Half the width is the limit should none be opaque.
    int margin = 0;
    while (margin < t.width() / 2 && t.getPixel(margin, t.height() / 2).a < 255)
        ++margin;
    // Kept as a fraction because the rectangles on the screen need not have the texture's size.
    const float inset = static_cast<float>(margin) / static_cast<float>(t.width());
    ASSERT_GT(margin, 4);

    // One colour on both shapes: it fills each rectangle's disc, up to where the disc ends.
    const engine::Rgba8 paint =
        rgba(level.controller->colorList.at(static_cast<std::size_t>(level.recipe[0][0])));
    for (const auto& [name, r] :
         {std::pair{"reference", *rects.reference}, std::pair{"player", *rects.player}}) {
        // For a rectangle at x 100, 400 wide, with a margin of 16 texels in 512, the inset is
        // 0.03125 and the disc runs from 112.5 to 487.5.
        const float left = r.x + r.w * inset, right = r.x + r.w * (1 - inset),
                    bottom = r.y + r.h * (1 - inset);
        // Probes stay on the lines through the centre, since only there does a disc reach its full
        // width and height.
        const int cx = static_cast<int>(r.x + r.w / 2), cy = static_cast<int>(r.y + r.h / 2);
        auto paintAt = [&](float x, float y) {
            return near(picture.pixel(static_cast<int>(x), static_cast<int>(y)), paint, 8);
        };
        EXPECT_TRUE(paintAt(cx, cy)) << name << " centre " << picture.pixel(cx, cy);
        // Three pixels either way leave room for the soft edge and for the cut to whole pixels:
        // with a left edge of 112.5 the probes fall on 115 and 109.
        EXPECT_TRUE(paintAt(left + 3, cy)) << name << " just inside its left edge";
        EXPECT_FALSE(paintAt(left - 3, cy)) << name << " just beyond its left edge";
        EXPECT_TRUE(paintAt(right - 3, cy)) << name << " just inside its right edge";
        EXPECT_FALSE(paintAt(right + 3, cy)) << name << " just beyond its right edge";
        EXPECT_TRUE(paintAt(cx, bottom - 3)) << name << " just inside its bottom edge";
        EXPECT_FALSE(paintAt(cx, bottom + 3)) << name << " just beyond its bottom edge";
    }
}

} // namespace
} // namespace drawtest
