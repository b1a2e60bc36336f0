// The pictures tools/make_assets draws for the puzzle, as a player sees them: no mask leaves a
// sliver of a colour along the shape's edge, the heart's top notch is clean, and the menu's logo
// stays within its disc.

#include "base/Texture.h"
#include "platform/assets/FolderAssetSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int maskCount = 16;
constexpr double pi = 3.14159265358979323846;

std::string assetsFolder() {
    return std::string(TINCT_SOURCE_DIR) + "/assets";
}

std::string maskName(int id) {
    std::string digits = std::to_string(id);
    return "masks/mask" + std::string(2 - digits.size(), '0') + digits;
}

class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::FolderAssetSource assets(assetsFolder());
        auto layer = assets.sprite("shapes/layer");
        ASSERT_TRUE(layer) << "shapes/layer is missing from assets/";
        layerTexture = layer->texture;
        for (int id = 0; id < maskCount; ++id) {
            auto stencil = assets.sprite(maskName(id));
            ASSERT_TRUE(stencil) << maskName(id) << " is missing from assets/";
            stencils[static_cast<std::size_t>(id)] = stencil->texture;
        }
    }

    // The shape's radius in texels: where the layer template's alpha falls below half on the
    // middle row.
    static double shapeRadius() {
        const engine::Texture& t = *layerTexture;
        const int y = t.height() / 2;
        int x = t.width() / 2;
        while (x < t.width() && t.getPixel(x, y).a >= 128)
            ++x;
        return x - t.width() / 2.0;
    }

    static inline std::shared_ptr<engine::Texture> layerTexture;
    static inline std::array<std::shared_ptr<engine::Texture>, maskCount> stencils;
};

bool cuts(const engine::Texture& stencil, double x, double y) {
    return stencil.getPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))).a == 255;
}

// The longest arc, in degrees, along which the band just inside the shape's edge is thin: walking
// inwards from the edge, what the stencil does there (cut or not) changes again within `thin`
// texels. Where a mask's edge crosses the shape's edge such a band lasts a few degrees; a ring
// or a band ending just short of the edge makes one that runs on along the edge.
double longestThinArc(const engine::Texture& stencil, double radius, double thin) {
    constexpr int steps = 1440;
    const double cx = stencil.width() / 2.0, cy = stencil.height() / 2.0;
    const double start = radius - 2; // inside the layer's soft edge
    std::vector<bool> isThin(steps);
    for (int s = 0; s < steps; ++s) {
        const double a = 2 * pi * s / steps;
        const double dx = std::cos(a), dy = std::sin(a);
        const bool atEdge = cuts(stencil, cx + start * dx, cy + start * dy);
        bool changes = false;
        for (double r = start; r > start - thin && !changes; r -= 0.5)
            changes = cuts(stencil, cx + r * dx, cy + r * dy) != atEdge;
        isThin[static_cast<std::size_t>(s)] = changes;
    }
    // Runs around the full circle, so a run may wrap past angle 0.
    int longest = 0, run = 0;
    for (int s = 0; s < 2 * steps; ++s) {
        run = isThin[static_cast<std::size_t>(s % steps)] ? run + 1 : 0;
        longest = std::max(longest, std::min(run, steps));
    }
    return 360.0 * longest / steps;
}

TEST_F(GeneratedArt, NoMaskLeavesASliverAlongTheShapesEdge) {
    const double radius = shapeRadius();
    const double thin = 0.05 * radius;  // a band this thin reads as a stray rim, not a part
    constexpr double longestArc = 15.0; // degrees: more is a rim, not a crossing
    for (int id = 0; id < maskCount; ++id) {
        const double arc = longestThinArc(*stencils[static_cast<std::size_t>(id)], radius, thin);
        EXPECT_LE(arc, longestArc) << maskName(id) << " leaves a band thinner than " << thin
                                   << " texels along " << arc << " degrees of the shape's edge";
    }
}

// The first row from the top, in one column, where the stencil cuts; -1 when it cuts none.
int topCut(const engine::Texture& stencil, int x) {
    for (int y = stencil.height() - 1; y >= 0; --y)
        if (stencil.getPixel(x, y).a == 255) return y;
    return -1;
}

TEST_F(GeneratedArt, TheHeartsTopNotchComesToAPointDownwards) {
    const engine::Texture& heart = *stencils[7];
    const int centre = heart.width() / 2;
    const int notch = topCut(heart, centre);
    ASSERT_GE(notch, 0) << "the heart cuts nothing in its middle column";
    // Rows count upwards: the columns beside the middle reach at least as high, and a few texels
    // out higher, or a spike stands in the notch.
    for (int d = 1; d <= 12; ++d)
        for (int x : {centre - d, centre + d}) {
            if (d < 4) {
                EXPECT_GE(topCut(heart, x), notch)
                    << "column " << x << " against the middle column " << centre;
            } else {
                EXPECT_GT(topCut(heart, x), notch)
                    << "column " << x << " against the middle column " << centre;
            }
        }
}

// Every picture of the menu's logo lies within the round shape: no pixel of it shows where the
// layer template is transparent.
TEST_F(GeneratedArt, TheMenuLogoStaysWithinItsDisc) {
    std::ifstream in(std::string(TINCT_SOURCE_DIR) + "/scenes/MainMenu.json");
    ASSERT_TRUE(in) << "scenes/MainMenu.json";
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* showcase = nullptr;
    for (const auto& obj : scene.at("objects"))
        if (obj.value("name", "") == "Showcase") showcase = &obj;
    ASSERT_NE(showcase, nullptr) << "the menu has no Showcase";

    std::vector<std::string> pictures;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& obj) {
        for (const auto& c : obj.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpriteRenderer")
                pictures.push_back(c.at("sprite").get<std::string>());
        for (const auto& child : obj.value("children", nlohmann::json::array()))
            collect(child);
    };
    collect(*showcase);
    ASSERT_FALSE(pictures.empty());

    platform::FolderAssetSource assets(assetsFolder());
    const engine::Texture& disc = *layerTexture;
    for (const std::string& name : pictures) {
        auto sprite = assets.sprite(name);
        ASSERT_TRUE(sprite) << name;
        const engine::Texture& t = *sprite->texture;
        ASSERT_EQ(t.width(), disc.width()) << name;
        ASSERT_EQ(t.height(), disc.height()) << name;
        int outside = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                outside += t.getPixel(x, y).a > 0 && disc.getPixel(x, y).a == 0;
        EXPECT_EQ(outside, 0) << name << " shows " << outside << " pixels outside the shape's disc";
    }
}

} // namespace
