// The pictures tools/make_assets draws for the puzzle, as a player sees them: no mask leaves a
// sliver of a colour along the shape's edge, the heart's top notch is clean, the menu's logo
// stays within its disc, and each mask's icon hatches its covered part across the mask's own
// edges, never along them.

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

std::string maskName(int id, const char* folder = "masks") {
    std::string digits = std::to_string(id);
    return std::string(folder) + "/mask" + std::string(2 - digits.size(), '0') + digits;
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
            auto icon = assets.sprite(maskName(id, "icons"));
            ASSERT_TRUE(icon) << maskName(id, "icons") << " is missing from assets/";
            icons[static_cast<std::size_t>(id)] = icon->texture;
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
    static inline std::array<std::shared_ptr<engine::Texture>, maskCount> icons;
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

// The direction of the gradient of `value` at (x, y), by the Sobel operator, in radians; its
// length through `strength`.
template <class Value> double gradientAngle(const Value& value, int x, int y, double* strength) {
    const double gx = value(x + 1, y - 1) + 2 * value(x + 1, y) + value(x + 1, y + 1) - value(x - 1, y - 1) -
                      2 * value(x - 1, y) - value(x - 1, y + 1);
    const double gy = value(x - 1, y + 1) + 2 * value(x, y + 1) + value(x + 1, y + 1) - value(x - 1, y - 1) -
                      2 * value(x, y - 1) - value(x + 1, y - 1);
    *strength = std::hypot(gx, gy);
    return std::atan2(gy, gx);
}

// How far apart two line directions are, in degrees, 0 to 90.
double linesApart(double a, double b) {
    const double d = std::fmod(std::abs(a - b) * 180 / pi, 180.0);
    return std::min(d, 180 - d);
}

// The direction of an icon's hatching: its stripes' edges, light on white, averaged as lines
// (doubled angles) over the icon's disc.
double hatchDirection(const engine::Texture& icon) {
    auto light = [&](int x, int y) {
        const engine::Rgba8 p = icon.getPixel(x, y);
        return (p.r + p.g + p.b) / (3.0 * 255);
    };
    auto inHatching = [&](int x, int y) { // white or the hatching's grey-blue, nothing darker
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (light(x + dx, y + dy) < 0.6 || icon.getPixel(x + dx, y + dy).a < 255) return false;
        return true;
    };
    double c = 0, s = 0;
    for (int y = 1; y + 1 < icon.height(); ++y)
        for (int x = 1; x + 1 < icon.width(); ++x) {
            if (!inHatching(x, y)) continue;
            double strength = 0;
            const double normal = gradientAngle(light, x, y, &strength);
            c += strength * std::cos(2 * normal);
            s += strength * std::sin(2 * normal);
        }
    return std::atan2(s, c) / 2 + pi / 2; // the stripes run across their edges' gradient
}

// The share of a stencil's edge inside the shape that runs within `degrees` of the direction.
double shareOfEdgeAlong(const engine::Texture& stencil, double direction, double degrees) {
    auto cut = [&](int x, int y) { return stencil.getPixel(x, y).a >= 128 ? 1.0 : 0.0; };
    const double cx = stencil.width() / 2.0, cy = stencil.height() / 2.0, inside = 0.85 * cx;
    int edge = 0, along = 0;
    for (int y = 1; y + 1 < stencil.height(); ++y)
        for (int x = 1; x + 1 < stencil.width(); ++x) {
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > inside) continue;
            if (cut(x, y) == cut(x + 1, y) && cut(x, y) == cut(x, y + 1)) continue;
            double strength = 0;
            const double tangent = gradientAngle(cut, x, y, &strength) + pi / 2;
            if (strength == 0) continue;
            ++edge;
            along += linesApart(tangent, direction) < degrees;
        }
    return edge ? static_cast<double>(along) / edge : 0;
}

TEST_F(GeneratedArt, EachMasksIconHatchesAcrossTheMasksOwnEdges) {
    // A curved edge runs along any direction for a short stretch (a circle: a ninth of its length
    // within 10 degrees); a straight one along the hatching runs so for all its length.
    constexpr double nearlyParallel = 10, mostAlong = 0.25;
    for (int id = 0; id < maskCount; ++id) {
        const auto k = static_cast<std::size_t>(id);
        const double hatch = hatchDirection(*icons[k]);
        const double share = shareOfEdgeAlong(*stencils[k], hatch, nearlyParallel);
        EXPECT_LE(share, mostAlong) << maskName(id) << ": " << share * 100 << "% of its edge runs within "
                                    << nearlyParallel << " degrees of its icon's hatching, at "
                                    << hatch * 180 / pi << " degrees";
    }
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
