// The 16 mask stencils in assets/ make every level solvable by eye: in every reference picture the
// level generator can paint, each layer shows, and no two recipes paint the same picture, so the
// picture always tells the player which colours and masks to dip in which order.
//
// Pictures are compared at 64 x 64. A low-resolution pixel of a stencil cuts when more than half
// of its source block cuts (alpha exactly 255, as the game's cut reads it); a pixel belongs to the
// shape when more than half of its block in the layer template is at least half opaque.

#include "base/Texture.h"
#include "platform/assets/FolderAssetSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int maskCount = 16;
constexpr int levelColours = 4; // a level offers four distinct colours
constexpr int lowRes = 64;
constexpr double smallestLayerShare = 0.02; // of the shape's area
using Plane = std::bitset<lowRes * lowRes>;

std::string maskName(int id) {
    std::string digits = std::to_string(id);
    return "masks/mask" + std::string(2 - digits.size(), '0') + digits;
}

Plane downsample(const engine::Texture& t, const std::function<bool(engine::Rgba8)>& set) {
    Plane plane;
    const int block = t.width() / lowRes;
    for (int by = 0; by < lowRes; ++by)
        for (int bx = 0; bx < lowRes; ++bx) {
            int count = 0;
            for (int y = by * block; y < (by + 1) * block; ++y)
                for (int x = bx * block; x < (bx + 1) * block; ++x)
                    count += set(t.getPixel(x, y));
            if (2 * count > block * block) plane.set(static_cast<std::size_t>(by * lowRes + bx));
        }
    return plane;
}

// A recipe as the level generator makes it: an unmasked bottom layer, then 0 to 3 layers each cut
// by one mask, masks distinct, colours distinct.
struct Recipe {
    std::vector<int> colours; // layer 0 first
    std::vector<int> masks;   // masks[k] cuts layer k + 1

    std::string text() const {
        std::ostringstream out;
        out << "(" << colours[0] << ")";
        for (std::size_t k = 0; k < masks.size(); ++k)
            out << " (" << colours[k + 1] << ", mask " << masks[k] << ")";
        return out.str();
    }
};

class MaskSolvability : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::FolderAssetSource assets(std::string(TINCT_SOURCE_DIR) + "/assets");
        auto layer = assets.sprite("shapes/layer");
        ASSERT_TRUE(layer) << "shapes/layer is missing from assets/";
        layerTexture = layer->texture;
        shape = downsample(*layerTexture, [](engine::Rgba8 p) { return p.a >= 128; });
        for (int id = 0; id < maskCount; ++id) {
            auto stencil = assets.sprite(maskName(id));
            ASSERT_TRUE(stencil) << maskName(id) << " is missing from assets/";
            stencils[id] = stencil->texture;
            cuts[id] = downsample(*stencil->texture, [](engine::Rgba8 p) { return p.a == 255; }) & shape;
        }
    }
    void SetUp() override {
        ASSERT_TRUE(layerTexture);
        for (const auto& s : stencils)
            ASSERT_TRUE(s);
    }
    static void TearDownTestSuite() {
        layerTexture.reset();
        for (auto& s : stencils)
            s.reset();
    }

    // Where each layer of the recipe shows: not cut by its own mask, and every layer above it cut.
    static std::vector<Plane> visibleLayers(const std::vector<int>& masks) {
        std::vector<Plane> visible(masks.size() + 1);
        Plane coveredAbove = ~shape; // nothing shows outside the shape
        for (std::size_t k = masks.size(); k > 0; --k) {
            visible[k] = cuts[masks[k - 1]] | coveredAbove;
            visible[k].flip();
            coveredAbove |= visible[k];
        }
        visible[0] = ~coveredAbove;
        return visible;
    }

    // Every ordered choice of 1 to 3 distinct masks, as the generator draws them.
    static void forEveryMaskChoice(const std::function<void(const std::vector<int>&)>& visit) {
        std::vector<int> masks;
        std::function<void(std::size_t)> extend = [&](std::size_t length) {
            if (masks.size() == length) {
                visit(masks);
                return;
            }
            for (int m = 0; m < maskCount; ++m) {
                if (std::find(masks.begin(), masks.end(), m) != masks.end()) continue;
                masks.push_back(m);
                extend(length);
                masks.pop_back();
            }
        };
        for (std::size_t length = 1; length <= 3; ++length)
            extend(length);
    }

    static inline std::shared_ptr<engine::Texture> layerTexture;
    static inline std::array<std::shared_ptr<engine::Texture>, maskCount> stencils;
    static inline Plane shape;
    static inline std::array<Plane, maskCount> cuts;
};

TEST_F(MaskSolvability, StencilsShareTheLayerSizeAndCutWithFullAlphaOnly) {
    ASSERT_EQ(layerTexture->width(), layerTexture->height());
    ASSERT_EQ(layerTexture->width() % lowRes, 0) << "the shape's size must be a multiple of " << lowRes;
    for (int id = 0; id < maskCount; ++id) {
        const auto& s = *stencils[id];
        ASSERT_EQ(s.width(), layerTexture->width()) << maskName(id);
        ASSERT_EQ(s.height(), layerTexture->height()) << maskName(id);
        int partial = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                partial += s.getPixel(x, y).a != 0 && s.getPixel(x, y).a != 255;
        EXPECT_EQ(partial, 0) << maskName(id) << " has pixels that neither cut nor leave alone";
    }
}

TEST_F(MaskSolvability, EachMaskCutsBetweenTwoFifthsAndTwoThirdsOfTheShape) {
    const double area = static_cast<double>(shape.count());
    for (int id = 0; id < maskCount; ++id) {
        const double share = static_cast<double>(cuts[id].count()) / area;
        EXPECT_GE(share, 0.40) << maskName(id);
        EXPECT_LE(share, 0.65) << maskName(id);
    }
}

TEST_F(MaskSolvability, EveryLayerOfEveryRecipeShows) {
    const double area = static_cast<double>(shape.count());
    int recipes = 0, hidden = 0;
    double smallest = 1;
    std::string smallestAt;
    forEveryMaskChoice([&](const std::vector<int>& masks) {
        ++recipes;
        const auto visible = visibleLayers(masks);
        for (std::size_t k = 0; k < visible.size(); ++k) {
            const double share = static_cast<double>(visible[k].count()) / area;
            hidden += share < smallestLayerShare;
            if (share < smallest) {
                smallest = share;
                smallestAt = "layer " + std::to_string(k) + " of " + Recipe{{0, 1, 2, 3}, masks}.text();
            }
        }
    });
    EXPECT_EQ(recipes, 16 + 16 * 15 + 16 * 15 * 14);
    EXPECT_GE(smallest, smallestLayerShare)
        << hidden << " layers show on less than " << smallestLayerShare * 100 << "% of the shape; the least, "
        << smallestAt << ", on " << smallest * 100 << "%";
}

// Pictures are colour-id maps: which colour shows at each pixel. Recipes take the level's four
// colours in every order, so a mask that looked like another one's complement, or a layer order
// that could be read two ways, makes two recipes collide.
TEST_F(MaskSolvability, NoTwoRecipesPaintTheSamePicture) {
    using Picture = std::array<Plane, levelColours>;
    auto pictureOf = [](const Recipe& r) {
        Picture picture{};
        const auto visible = visibleLayers(r.masks);
        for (std::size_t k = 0; k < visible.size(); ++k)
            picture[static_cast<std::size_t>(r.colours[k])] = visible[k];
        return picture;
    };
    auto hashOf = [](const Picture& p) {
        std::uint64_t h = 0;
        for (std::size_t c = 0; c < p.size(); ++c) {
            std::uint64_t v = std::hash<Plane>{}(p[c]) ^ (0x9e3779b97f4a7c15ull * (c + 1));
            v ^= v >> 31;
            v *= 0xbf58476d1ce4e5b9ull;
            h ^= v ^ (v >> 29);
        }
        return h;
    };

    std::unordered_map<std::uint64_t, std::vector<Recipe>> seen; // by picture hash
    int pictures = 0, alike = 0;
    std::string firstAlike;
    auto paint = [&](const Recipe& r) {
        ++pictures;
        const Picture picture = pictureOf(r);
        auto& sameHash = seen[hashOf(picture)];
        for (const Recipe& other : sameHash)
            if (pictureOf(other) == picture && alike++ == 0)
                firstAlike = r.text() + " paints the picture of " + other.text();
        sameHash.push_back(r);
    };
    // Every ordered choice of distinct colours for the layers.
    auto withEveryColouring = [&](const std::vector<int>& masks) {
        Recipe r{{}, masks};
        std::function<void()> choose = [&]() {
            if (r.colours.size() == masks.size() + 1) {
                paint(r);
                return;
            }
            for (int c = 0; c < levelColours; ++c) {
                if (std::find(r.colours.begin(), r.colours.end(), c) != r.colours.end()) continue;
                r.colours.push_back(c);
                choose();
                r.colours.pop_back();
            }
        };
        choose();
    };
    withEveryColouring({});
    forEveryMaskChoice(withEveryColouring);
    EXPECT_EQ(pictures, 4 + 16 * 12 + 16 * 15 * 24 + 16 * 15 * 14 * 24);
    EXPECT_EQ(alike, 0) << alike
                        << " recipes paint a picture that another recipe paints; first: " << firstAlike;
}

} // namespace
