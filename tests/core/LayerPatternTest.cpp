// The colour-blind patterns as a table: every palette colour has a pattern of its own; the
// palette's colours nearest in grey (two clusters: red, blue, purple; pink, cyan, green, orange)
// have patterns that line up no better than chance however one is slid over another, and no
// exchange of two colours' patterns would give those clusters patterns less alike; in grey every
// pattern's ink stands clearly off its colour. Patterns are compared as a player's eye would
// compare two textures side by side: by the best match of one laid over the other at any offset
// (the largest correlation of their ink over every shift of the repeating tile).

#include "core/LayerPattern.h"
#include "core/LayerPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace patterntest {
namespace {

using Json = nlohmann::json;

struct Colour {
    float r, g, b;
};

// The palette of the first level generator among the objects, depth first.
void paletteIn(const Json& objects, std::vector<Colour>& out) {
    for (const Json& o : objects) {
        if (!out.empty()) return;
        if (o.contains("components"))
            for (const Json& c : o["components"])
                if (c.value("type", "") == "LevelGenerator" && c.contains("ballLayersColorList"))
                    for (const Json& rgba : c["ballLayersColorList"])
                        out.push_back({rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>()});
        if (o.contains("children")) paletteIn(o["children"], out);
    }
}

// The game-play scene's palette, as the level generator is given it.
std::vector<Colour> scenePalette() {
    std::ifstream in(std::string(TINCT_SOURCE_DIR) + "/scenes/GamePlay.json");
    const Json scene = Json::parse(in, nullptr, false);
    std::vector<Colour> out;
    if (scene.is_object() && scene.contains("objects")) paletteIn(scene["objects"], out);
    return out;
}

// Rec. 709 luma, 0 to 255.
double greyOf(Colour c) {
    return 255 * (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
}

constexpr int tile = LayerPattern::tile;
static_assert(tile <= 64);
using Rows = std::array<std::uint64_t, tile>;

Rows inkOf(const LayerPattern& p) {
    Rows rows{};
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            if (p.inkAt(x, y)) rows[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
    return rows;
}

std::uint64_t rotated(std::uint64_t row, int by) {
    constexpr std::uint64_t all = (std::uint64_t{1} << tile) - 1;
    return by == 0 ? row : ((row >> by) | (row << (tile - by))) & all;
}

// How alike two patterns are at best: the largest correlation of their ink (1: the same picture,
// 0: no more alike than two unrelated ones) over every offset of one against the other.
double likeness(const LayerPattern& a, const LayerPattern& b) {
    const Rows ra = inkOf(a), rb = inkOf(b);
    auto count = [](const Rows& r) {
        int n = 0;
        for (std::uint64_t row : r)
            n += std::popcount(row);
        return n;
    };
    const double n = tile * tile, pa = count(ra) / n, pb = count(rb) / n;
    const double spread = std::sqrt(pa * (1 - pa) * pb * (1 - pb));
    double best = -1;
    for (int sy = 0; sy < tile; ++sy)
        for (int sx = 0; sx < tile; ++sx) {
            int both = 0;
            for (int y = 0; y < tile; ++y)
                both += std::popcount(ra[static_cast<std::size_t>(y)] &
                                      rotated(rb[static_cast<std::size_t>((y + sy) % tile)], sx));
            best = std::max(best, (both / n - pa * pb) / spread);
        }
    return best;
}

class LayerPatternTable : public ::testing::Test {
protected:
    void SetUp() override {
        palette = scenePalette();
        ASSERT_EQ(static_cast<int>(palette.size()), LayerPattern::colours());
        const int n = LayerPattern::colours();
        like.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 1));
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                if (a != b) like[a][b] = likeness(*LayerPattern::ofColour(a), *LayerPattern::ofColour(b));
        // Clusters: colours whose greys lie within 15 of a neighbour's, up the grey scale.
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            order[static_cast<std::size_t>(k)] = k;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return greyOf(palette[a]) < greyOf(palette[b]); });
        std::vector<int> run = {order[0]};
        for (std::size_t k = 1; k <= order.size(); ++k) {
            if (k < order.size() && greyOf(palette[order[k]]) - greyOf(palette[order[k - 1]]) < 15) {
                run.push_back(order[k]);
                continue;
            }
            if (run.size() > 1) clusters.push_back(run);
            if (k < order.size()) run = {order[k]};
        }
    }

    // The largest likeness within any cluster, were `pattern` the colours' patterns.
    double worstInClusters(const std::vector<int>& pattern) const {
        double worst = -1;
        for (const auto& cluster : clusters)
            for (int a : cluster)
                for (int b : cluster)
                    if (a != b) worst = std::max(worst, like[pattern[a]][pattern[b]]);
        return worst;
    }

    std::vector<Colour> palette;
    std::vector<std::vector<double>> like; // by colour id
    std::vector<std::vector<int>> clusters;
};

TEST_F(LayerPatternTable, ThePalettesNearestGreysAreTheTwoClusters) {
    ASSERT_EQ(clusters.size(), 2u);
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Red 106, blue 109, purple 112; orange 166, green 165, cyan 155, pink 152.
    EXPECT_EQ(sorted(clusters[0]), (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(sorted(clusters[1]), (std::vector<int>{1, 3, 4, 7}));
}

TEST_F(LayerPatternTable, EveryColourHasAPatternOfItsOwn) {
    const int n = LayerPattern::colours();
    for (int a = 0; a < n; ++a) {
        ASSERT_NE(LayerPattern::ofColour(a), nullptr);
        for (int b = a + 1; b < n; ++b)
            EXPECT_LT(like[a][b], 0.6) << LayerPattern::ofColour(a)->name() << " and "
                                       << LayerPattern::ofColour(b)->name() << " are too alike";
    }
    EXPECT_EQ(LayerPattern::ofColour(n), nullptr);
    EXPECT_EQ(LayerPattern::ofColour(-1), nullptr);
}

TEST_F(LayerPatternTable, InEachClusterNoTwoPatternsLineUpBetterThanChance) {
    for (const auto& cluster : clusters)
        for (int a : cluster)
            for (int b : cluster) {
                if (a >= b) continue;
                EXPECT_LT(like[a][b], 0.1)
                    << LayerPattern::ofColour(a)->name() << " and " << LayerPattern::ofColour(b)->name();
            }
}

TEST_F(LayerPatternTable, NoExchangeOfTwoColoursPatternsGivesTheClustersPatternsLessAlike) {
    const int n = LayerPattern::colours();
    std::vector<int> pattern(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        pattern[static_cast<std::size_t>(k)] = k;
    const double now = worstInClusters(pattern);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            std::swap(pattern[a], pattern[b]);
            EXPECT_GE(worstInClusters(pattern) + 1e-9, now)
                << "exchanging the patterns of colours " << a << " and " << b << " makes the clusters' "
                << "most alike pair less alike";
            std::swap(pattern[a], pattern[b]);
        }
}

TEST_F(LayerPatternTable, InGreyEveryPatternsInkStandsClearlyOffItsColour) {
    for (int k = 0; k < LayerPattern::colours(); ++k) {
        const LayerPattern& p = *LayerPattern::ofColour(k);
        const double ground = greyOf(palette[k]), ink = ground * p.ink / 255;
        EXPECT_GE(ground - ink, 30) << "colour " << k << ", " << p.name();
        // Ink and ground both take a fair share of any patch of the tile.
        int inked = 0;
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                inked += p.inkAt(x, y);
        EXPECT_GT(inked, tile * tile / 5) << p.name();
        EXPECT_LT(inked, tile * tile * 3 / 5) << p.name();
    }
}

TEST(LayerPattern, RepeatsOnItsTile) {
    for (int k = 0; k < LayerPattern::colours(); ++k) {
        const LayerPattern& p = *LayerPattern::ofColour(k);
        for (int y = 0; y < 2 * tile; y += 7)
            for (int x = 0; x < 2 * tile; x += 5)
                ASSERT_EQ(p.inkAt(x, y), p.inkAt(x % tile, y % tile)) << p.name() << " at " << x << ", " << y;
    }
}

TEST(LayerPattern, PaintDarkensTheInkOnlyAndKeepsEveryAlpha) {
    const int side = 40;
    std::vector<engine::Rgba8> pixels;
    for (int k = 0; k < side * side; ++k)
        pixels.push_back({255, 200, 10, static_cast<std::uint8_t>(k % 256)});
    const engine::Texture shape(side, side, pixels);
    const LayerPattern& p = *LayerPattern::ofColour(0);
    engine::Texture out(side, side);
    p.paint(shape, out);
    auto darker = [&](int v) { return static_cast<std::uint8_t>((v * p.ink + 127) / 255); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const engine::Rgba8 was = shape.getPixel(x, y), is = out.getPixel(x, y);
            const engine::Rgba8 want =
                p.inkAt(x, y) ? engine::Rgba8{darker(was.r), darker(was.g), darker(was.b), was.a} : was;
            ASSERT_EQ(is, want) << "at " << x << ", " << y;
        }
}

TEST(LayerPictures, OnePatternedPictureAColourSharedByItsLayersAndThePlainOneWithoutAPattern) {
    auto texture = std::make_shared<engine::Texture>(
        32, 32, std::vector<engine::Rgba8>(32 * 32, engine::Rgba8{255, 255, 255, 255}));
    auto plain = engine::Sprite::create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 100);
    LayerPictures pictures;
    const auto red = pictures.of(plain, 0), again = pictures.of(plain, 0), blue = pictures.of(plain, 5);
    EXPECT_EQ(red, again);
    EXPECT_NE(red, plain);
    EXPECT_NE(red->texture, blue->texture);
    EXPECT_EQ(red->rect, plain->rect);
    EXPECT_EQ(red->pixelsPerUnit, plain->pixelsPerUnit);
    EXPECT_EQ(pictures.of(plain, LayerPattern::colours()), plain);
    EXPECT_EQ(texture->getPixel(0, 0), (engine::Rgba8{255, 255, 255, 255})) << "the plain picture is kept";
}

} // namespace
} // namespace patterntest
