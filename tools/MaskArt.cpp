#include "MaskArt.h"

#include "Canvas.h"
#include "MaskShapes.h"

#include <cstdio>
#include <string>

namespace {

using namespace sdf;

constexpr double radius = MaskShapes::shapeRadius;

double shape(Point p) {
    return circle(p, {0, 0}, radius);
}

std::string numbered(int id) {
    char name[16];
    std::snprintf(name, sizeof name, "mask%02d.png", id);
    return name;
}

bool writeLayer(const std::filesystem::path& file) {
    Canvas c(MaskArt::shapeSize, MaskArt::shapeSize);
    c.fill(shape, Colour{1, 1, 1, 1});
    return c.savePng(file);
}

// Cuts over the whole inscribed circle, a little beyond the shape, so the layer's soft edge is cut too.
bool writeStencil(const MaskShape& mask, const std::filesystem::path& file) {
    Canvas c(MaskArt::shapeSize, MaskArt::shapeSize);
    c.fillExact([&](Point p) { return intersect(mask.field(p), length(p) - 1.0); }, Colour{1, 1, 1, 1});
    return c.savePng(file);
}

// Hatching across the mask's own edges: bands along the direction `hatch` (MaskShape::hatch).
double hatching(const MaskShape& mask, Point p, double period, double width) {
    return bands(rotate(p, pi / 2 - mask.hatch).x, period, width);
}

// A disc showing the rule the right way round: where the next layer's paint goes is solid slate,
// and the part the mask covers (and keeps unpainted) is hatched like the frame mask over the
// player's shape, with an outline between the two.
bool writeIcon(const MaskShape& mask, const std::filesystem::path& file) {
    Canvas c(MaskArt::iconSize, MaskArt::iconSize);
    const double r = 0.9;
    const double rim = 0.06;
    auto disc = [&](Point p) { return circle(p, {0, 0}, r); };
    auto covered = [&](Point p) { return intersect(mask.field(p * (radius / r)) * (r / radius), disc(p)); };
    c.fill(
        [&](Point p) {
            return circle(p, {0, -0.03}, r + rim);
        },
        Colour::hex(0x000000, 0.18)); // drop shadow
    c.fill([&](Point p) { return circle(p, {0, 0}, r + rim); }, Colour::hex(0xB0BEC5));
    c.fill(disc, Colour::hex(0x37474F));
    c.fill(covered, Colour::hex(0xFFFFFF));
    c.fill([&](Point p) { return intersect(covered(p), hatching(mask, p, 0.2, 0.08)); },
           Colour::hex(0xB0BEC5));
    c.fill([&](Point p) { return intersect(outline(covered(p), 0.025), disc(p)); }, Colour::hex(0x78909C));
    return c.savePng(file);
}

// The menu's logo: a layered shape as the game paints one (a yellow bottom, red diagonals, a blue
// heart), drawn whole and smooth within the shape's disc.
bool writeLogo(const std::filesystem::path& file) {
    const auto& masks = MaskShapes::all();
    const Field& stripes = masks[3].field;
    const Field& heart = masks[7].field;
    constexpr double heartScale = 0.94;
    Canvas c(MaskArt::shapeSize, MaskArt::shapeSize);
    c.fill(shape, Colour::hex(0xFFDB2E));
    c.fill([&](Point p) { return intersect(stripes(p), shape(p)); }, Colour::hex(0xF0454A));
    c.fill([&](Point p) { return intersect(heart(p * (1 / heartScale)) * heartScale, shape(p)); },
           Colour::hex(0x3370F2));
    return c.savePng(file);
}

// A ring just over the shape's edge, white to be tinted: the player's shape outline that flashes
// when a layer is judged.
bool writeOutline(const std::filesystem::path& file) {
    Canvas c(MaskArt::shapeSize, MaskArt::shapeSize);
    c.fill([](Point p) { return outline(length(p) - (radius + 0.02), 0.035); }, Colour{1, 1, 1, 1});
    return c.savePng(file);
}

// Shown over the player's shape: light hatching over the masked part, so the colours under it
// stay visible, and a white outline with a dark edge that reads on any colour.
bool writeFrame(const MaskShape& mask, const std::filesystem::path& file) {
    Canvas c(MaskArt::shapeSize, MaskArt::shapeSize);
    auto region = [&](Point p) { return intersect(mask.field(p), shape(p)); };
    auto hatch = [&](Point p) { return intersect(region(p), hatching(mask, p, 0.12, 0.06)); };
    c.fill(region, Colour::hex(0xFFFFFF, 0.22));
    c.fill(hatch, Colour::hex(0xFFFFFF, 0.45));
    const double line = 0.022;
    c.fill([&](Point p) { return outline(region(p), line + 0.012); }, Colour::hex(0x263238, 0.55));
    c.fill([&](Point p) { return outline(region(p), line); }, Colour::hex(0xFFFFFF, 0.95));
    return c.savePng(file);
}

} // namespace

bool MaskArt::write(const std::filesystem::path& assets) {
    for (const char* folder : {"shapes", "masks", "icons", "frames", "ui"})
        std::filesystem::create_directories(assets / folder);
    bool ok = writeLayer(assets / "shapes" / "layer.png");
    ok = writeOutline(assets / "shapes" / "outline.png") && ok;
    ok = writeLogo(assets / "ui" / "logo.png") && ok;
    const auto& masks = MaskShapes::all();
    for (int id = 0; id < MaskShapes::count; ++id) {
        const auto& mask = masks[static_cast<std::size_t>(id)];
        ok = writeStencil(mask, assets / "masks" / numbered(id)) && ok;
        ok = writeIcon(mask, assets / "icons" / numbered(id)) && ok;
        ok = writeFrame(mask, assets / "frames" / numbered(id)) && ok;
    }
    return ok;
}
