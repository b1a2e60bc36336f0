#include "IconArt.h"

#include "Canvas.h"
#include "MaskShapes.h"

#include <algorithm>
#include <string>

namespace {

using namespace sdf;

// The shape's radius on the tile, in the tile's unit coordinates.
constexpr double shapeRadius = 0.7;

// Colours of the game's palette (the game-play scene's).
const Colour blue = Colour{0.2f, 0.44f, 0.95f, 1};
const Colour yellow = Colour{1.0f, 0.86f, 0.18f, 1};
const Colour red = Colour{0.94f, 0.27f, 0.29f, 1};

const MaskShape& maskNamed(const std::string& name) {
    const auto& all = MaskShapes::all();
    return *std::find_if(all.begin(), all.end(), [&](const MaskShape& m) { return m.name == name; });
}

// Where a layer cut by `mask` takes paint on the icon's shape: inside the shape, outside what the
// mask covers.
Field paintedPast(const MaskShape& mask) {
    return [&mask](Point p) {
        const double scale = MaskShapes::shapeRadius / shapeRadius;
        return intersect(circle(p, {0, 0}, shapeRadius), -mask.field(p * scale) / scale);
    };
}

bool drawIcon(int size, const std::filesystem::path& file) {
    Canvas c(size, size);
    const Point half{0.92, 0.92};
    const double corner = 0.36;
    c.fill([&](Point p) { return box(p, {0, -0.03}, half, corner); }, Colour::hex(0x000000, 0.2f));
    c.fill(
        [&](Point p) {
            return box(p, {0, 0}, half - Point{0, 0.02}, corner);
        },
        [](Point p) { return Colour::hex(0xEDF2FF).shade(static_cast<float>(-0.06 * (1 - p.y) / 2)); });
    c.fill([](Point p) { return circle(p, {0, -0.035}, shapeRadius + 0.02); }, Colour::hex(0x000000, 0.16f));
    // Bottom up: yellow unmasked, red past the left half, blue past the star: a blue shape whose
    // star shows the two layers under it.
    c.fill([](Point p) { return circle(p, {0, 0}, shapeRadius); }, yellow);
    c.fill(paintedPast(maskNamed("half")), red);
    c.fill(paintedPast(maskNamed("star")), blue);
    // A highlight along the upper left, as a glossy paint.
    c.fill(
        [](Point p) {
            return intersect(circle(p, {0, 0}, shapeRadius - 0.08),
                             -circle(p, {0.07, -0.07}, shapeRadius - 0.1));
        },
        Colour{1, 1, 1, 0.35f});
    return c.savePng(file);
}

} // namespace

bool IconArt::write(const std::filesystem::path& folder, const std::string& name) {
    bool ok = true;
    for (int size : sizes) {
        const auto apps = folder / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        ok = !ec && drawIcon(size, apps / (name + ".png")) && ok;
    }
    return ok;
}
