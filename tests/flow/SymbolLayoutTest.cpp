// Where the layers of a shape show their colour's symbol: only inside the part of the layer that is
// seen (its own paint, not covered by a layer above), one per separate part with room, the roomiest
// first, never bigger than the largest size nor more than the count per layer, and none on a part
// too narrow for the smallest. Small pictures drawn
// here show each rule; the game's own layer and its 16 mask stencils, one to three masked layers
// over the bottom one as levels paint them, show it holds for every picture a level can make.

#include "flow/SymbolLayout.h"
#include "platform/assets/FolderAssetSource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Paint = std::function<bool(float x, float y)>; // in units from the picture's centre

constexpr int side = 128;  // pixels
constexpr float ppu = 100; // so the picture is 1.28 units wide
constexpr float half = side / ppu / 2;

std::shared_ptr<engine::Sprite> picture(const Paint& painted) {
    auto texture = std::make_shared<engine::Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / ppu - half,
                        v = (static_cast<float>(y) + 0.5f) / ppu - half;
            if (painted(u, v)) texture->setPixel(x, y, {255, 255, 255, 255});
        }
    return engine::Sprite::create(texture, {0, 0, side, side}, {0.5f, 0.5f}, ppu);
}

bool disc(float x, float y) {
    return x * x + y * y < 0.6f * 0.6f;
}

bool paintedAt(const engine::Sprite& s, float x, float y) {
    const int px =
        static_cast<int>(std::floor(s.rect.x + (x / (s.rect.w / s.pixelsPerUnit) + s.pivot.x) * s.rect.w));
    const int py =
        static_cast<int>(std::floor(s.rect.y + (y / (s.rect.h / s.pixelsPerUnit) + s.pivot.y) * s.rect.h));
    return s.texture->getPixel(px, py).a >= SymbolLayout::opaqueFrom;
}

// Every point of each spot's circle, but for a rim of `slack` units, is seen on its own layer.
void expectInsideWhatIsSeen(const std::vector<const engine::Sprite*>& layers,
                            const std::vector<std::vector<SymbolSpot>>& spots, float slack,
                            const std::string& what) {
    ASSERT_EQ(spots.size(), layers.size()) << what;
    for (std::size_t k = 0; k < layers.size(); ++k)
        for (const SymbolSpot& spot : spots[k]) {
            const float r = spot.radius - slack;
            int outside = 0;
            for (float dy = -r; dy <= r; dy += 0.01f)
                for (float dx = -r; dx <= r; dx += 0.01f) {
                    if (dx * dx + dy * dy > r * r) continue;
                    const float x = spot.x + dx, y = spot.y + dy;
                    bool seen = paintedAt(*layers[k], x, y);
                    for (std::size_t above = k + 1; seen && above < layers.size(); ++above)
                        seen = !paintedAt(*layers[above], x, y);
                    outside += !seen;
                }
            EXPECT_EQ(outside, 0) << what << ": layer " << k << "'s symbol at (" << spot.x << ", " << spot.y
                                  << ") radius " << spot.radius
                                  << " stands partly where the layer is not seen";
        }
}

const SymbolLayout::Sizes testSizes{0.05f, 0.3f, 3};
constexpr float cell = side / ppu / SymbolLayout::grid; // the layout's grid, in units

struct Case {
    std::string what;
    std::vector<Paint> layers; // bottom first
    std::vector<int> spots;    // how many symbols each layer gets
};

class SymbolLayoutCase : public ::testing::TestWithParam<Case> {};

TEST_P(SymbolLayoutCase, EachLayerGetsItsSymbolsOnlyWhereItIsSeen) {
    const Case& c = GetParam();
    std::vector<std::shared_ptr<engine::Sprite>> owned;
    std::vector<const engine::Sprite*> layers;
    for (const Paint& p : c.layers) {
        owned.push_back(picture(p));
        layers.push_back(owned.back().get());
    }
    const auto spots = SymbolLayout::place(layers, testSizes);
    ASSERT_EQ(spots.size(), c.spots.size());
    for (std::size_t k = 0; k < spots.size(); ++k) {
        EXPECT_EQ(static_cast<int>(spots[k].size()), c.spots[k]) << c.what << ", layer " << k;
        for (const SymbolSpot& s : spots[k])
            EXPECT_LE(s.radius, testSizes.largest) << c.what;
    }
    expectInsideWhatIsSeen(layers, spots, cell, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SymbolLayoutCase,
    ::testing::Values(Case{"an uncovered disc", {disc}, {1}},
                      Case{"a disc covered by the same disc", {disc, disc}, {0, 1}},
                      Case{"a disc with its right half covered",
                           {disc, [](float x, float y) { return disc(x, y) && x > 0; }},
                           {1, 1}},
                      Case{"wedges that touch at a point, over wedges that touch at a point",
                           {disc, [](float x, float y) { return disc(x, y) && std::abs(y) > std::abs(x); }},
                           {2, 2}},
                      Case{"five separate blobs, more than a layer shows",
                           {[](float x, float y) {
                               for (float cx : {-0.48f, -0.24f, 0.0f, 0.24f, 0.48f})
                                   if ((x - cx) * (x - cx) + y * y < 0.09f * 0.09f) return true;
                               return false;
                           }},
                           {3}},
                      Case{"a layer showing only as a hairline ring",
                           {disc, [](float x, float y) { return x * x + y * y < 0.59f * 0.59f; }},
                           {0, 1}},
                      // Its pattern names it there: no symbol squeezed into the ring.
                      Case{"a layer showing only as a ring narrower than the smallest symbol",
                           {disc, [](float x, float y) { return x * x + y * y < 0.53f * 0.53f; }},
                           {0, 1}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (char ch : info.param.what)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(SymbolLayout, AnUncoveredLayerHasItsSymbolInTheMiddleAtTheLargestSize) {
    auto layer = picture(disc);
    const auto spots = SymbolLayout::place({layer.get()}, testSizes);
    ASSERT_EQ(spots.size(), 1u);
    ASSERT_EQ(spots[0].size(), 1u);
    EXPECT_NEAR(spots[0][0].x, 0, 2 * cell);
    EXPECT_NEAR(spots[0][0].y, 0, 2 * cell);
    EXPECT_FLOAT_EQ(spots[0][0].radius, testSizes.largest);
}

TEST(SymbolLayout, ACoveredHalfSendsTheLowerSymbolToTheHalfStillSeen) {
    auto bottom = picture(disc), top = picture([](float x, float y) { return disc(x, y) && x < 0; });
    const auto spots = SymbolLayout::place({bottom.get(), top.get()}, testSizes);
    ASSERT_EQ(spots[0].size(), 1u);
    ASSERT_EQ(spots[1].size(), 1u);
    EXPECT_GT(spots[0][0].x, 0.1f) << "the bottom layer is seen on the right only";
    EXPECT_LT(spots[1][0].x, -0.1f);
}

// The game's own pictures: the layer template, cut by the stencils as a level cuts its layers.
class GamePictures : public ::testing::Test {
protected:
    static std::shared_ptr<engine::Sprite> cutBy(const engine::Sprite& layer, const engine::Sprite& stencil) {
        auto t = std::make_shared<engine::Texture>(*layer.texture);
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                if (stencil.texture->getPixel(x, y).a == 255) {
                    engine::Rgba8 p = t->getPixel(x, y);
                    p.a = 0;
                    t->setPixel(x, y, p);
                }
        return engine::Sprite::create(t, layer.rect, layer.pivot, layer.pixelsPerUnit);
    }
    std::shared_ptr<engine::Sprite> stencil(int id) {
        std::string digits = std::to_string(id);
        return assets.sprite("masks/mask" + std::string(2 - digits.size(), '0') + digits);
    }

    platform::FolderAssetSource assets{std::string(TINCT_SOURCE_DIR) + "/assets"};
};

// A layer seen only in parts too narrow for a symbol shows none (its pattern names it there); no
// symbol is smaller than the smallest size.
TEST_F(GamePictures, EverySymbolOfEveryPictureALevelPaintsStandsWhereItsLayerIsSeenAtAFullSize) {
    auto layer = assets.sprite("shapes/layer");
    ASSERT_TRUE(layer);
    const SymbolLayout::Sizes sizes; // the game's sizes
    // One, two and three masked layers over the bottom one; the masks of a level are distinct.
    for (int masks = 1; masks <= 3; ++masks)
        for (int first = 0; first < 16; ++first) {
            std::vector<std::shared_ptr<engine::Sprite>> owned = {layer};
            std::string what = "masks";
            for (int m = 0; m < masks; ++m) {
                const int id = (first + 5 * m) % 16;
                auto s = stencil(id);
                ASSERT_TRUE(s) << id;
                owned.push_back(cutBy(*layer, *s));
                what += " " + std::to_string(id);
            }
            std::vector<const engine::Sprite*> layers;
            for (const auto& o : owned)
                layers.push_back(o.get());
            const auto spots = SymbolLayout::place(layers, sizes);
            std::size_t symbols = 0;
            for (std::size_t k = 0; k < spots.size(); ++k) {
                EXPECT_LE(static_cast<int>(spots[k].size()), sizes.perLayer) << what;
                for (const SymbolSpot& s : spots[k]) {
                    EXPECT_LE(s.radius, sizes.largest) << what;
                    EXPECT_GE(s.radius, sizes.smallest) << what << ": a tiny symbol on layer " << k;
                }
                symbols += spots[k].size();
            }
            EXPECT_GE(symbols, 1u) << what << ": no part of the picture has room for a symbol";
            expectInsideWhatIsSeen(layers, spots, 0.04f, what);
        }
}

} // namespace
