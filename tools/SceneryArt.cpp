/*
 * Draws the scene's props as signed distance fields and saves each as a PNG. One function per
 * picture opens a Canvas, lays down fills from back to front and returns the result of savePng. A
 * shape is a function of a point, negative inside, so moving the point one way moves the picture
 * the other: adding 0.06 to y lowers a shadow by 0.06. The three bucket pictures share one opening
 * ellipse and must stay aligned, since they are drawn on top of each other.
 */
#include "SceneryArt.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace sdf;

const Colour shadow = Colour::hex(0x000000, 0.16f);

// Eases from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, as their
// difference is the divisor. From 0.15 to 1.0, x = 0.575 gives t = 0.5 and a result of 0.5.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

bool diamond(const std::filesystem::path& file) {
    Canvas c(128, 128);
    const Point l{-0.82, 0.22}, tl{-0.46, 0.62}, tr{0.46, 0.62}, r{0.82, 0.22}, bottom{0, -0.8};
    const Point il{-0.28, 0.22}, ir{0.28, 0.22};
    // The silhouette uses the facets' outer corners, so a corner moved here moves in both.
    c.fill([&](Point p) { return polygon(p + Point{0, 0.06}, {l, tl, tr, r, bottom}); }, shadow);
    // Facets overlap by a hair so no seam shows between them.
    auto facet = [&](std::vector<Point> corners, std::uint32_t rgb) {
        c.fill([corners](Point p) { return polygon(p, corners) - 0.006; }, Colour::hex(rgb));
    };
    facet({tl, tr, ir, il}, 0xB2EBF2);
    facet({l, tl, il}, 0x4DD0E1);
    facet({tr, r, ir}, 0x26C6DA);
    facet({l, il, bottom}, 0x00BCD4);
    facet({il, ir, bottom}, 0x80DEEA);
    facet({ir, r, bottom}, 0x0097A7);
    c.fill(
        [](Point p) {
            return polygon(p - Point{-0.36, 0.42}, starCorners(4, 0.22, 0.05, pi / 2));
        },
        Colour{1, 1, 1, 0.95f});
    return c.savePng(file);
}

bool panel(const std::filesystem::path& file) {
    Canvas c(512, 512);
    const Point half{0.9, 0.9};
    c.fill([&](Point p) { return box(p, {0, -0.04}, half, 0.16); }, shadow);
    c.fill([&](Point p) { return box(p, {0, 0}, half, 0.16); }, Colour::hex(0x4FC3F7));
    // The corner radius shrinks along with the inset, which keeps the blue border nearly even
    // round the corners.
    c.fill([&](Point p) { return box(p, {0, 0}, half - Point{0.06, 0.06}, 0.11); }, Colour::hex(0xFFFFFF));
    c.fill(
        [&](Point p) {
            return outline(box(p, {0, 0}, half - Point{0.11, 0.11}, 0.07), 0.006);
        },
        Colour::hex(0xB3E5FC));
    return c.savePng(file);
}

// Twelve rays, brightest near the middle, gone at the edge.
bool beam(const std::filesystem::path& file) {
    Canvas c(512, 512);
    constexpr int rays = 12;
    constexpr double period = 2 * pi / rays;
    auto ray = [](Point p) {
        // Folds the angle into one 30 degree period, with u = 0 on a ray's middle line. Adding 4
        // pi, a whole 24 periods, keeps the argument of fmod positive without turning the rays.
        const double u = std::fmod(std::atan2(p.y, p.x) + 4 * pi, period) - period / 2;
        // Half of each period is lit, 7.5 degrees either side of the middle. Multiplying the sine
        // by the radius turns an angle into a distance, so edges stay equally sharp all the way
        // out.
        return intersect(length(p) * std::sin(std::abs(u) - period / 4), length(p) - 1);
    };
    c.fill(ray, [](Point p) {
        // Alpha holds at 0.75 up to radius 0.15, is 0.375 at 0.575 and reaches 0 at the rim, so
        // the circular cut leaves no visible edge.
        const double fade = 1 - smoothstep(0.15, 1.0, length(p));
        return Colour{1, 1, 1, static_cast<float>(0.75 * fade)};
    });
    c.fill([](Point p) { return length(p) - 0.5; },
           [](Point p) {
               return Colour{1, 1, 1, static_cast<float>(0.35 * (1 - smoothstep(0, 0.5, length(p))))};
           });
    return c.savePng(file);
}

// Tan twisted strands; the twist repeats every unit, 16 times over the height, so the picture tiles.
bool rope(const std::filesystem::path& file) {
    Canvas c(32, 256); // unit space: x -1..1, y -8..8
    c.fill([](Point p) { return std::abs(p.x) - 0.78; },
           [](Point p) { return Colour::hex(0xC8A165).shade(static_cast<float>(-0.25 * p.x * p.x)); });
    // Adding 0.9 * x slants the bands. The period must divide the height of 16 units evenly, or
    // the top and bottom rows would no longer meet.
    c.fill([](Point p) { return intersect(std::abs(p.x) - 0.78, bands(p.y + 0.9 * p.x, 1.0, 0.16)); },
           Colour::hex(0x8D6E3F, 0.8f));
    return c.savePng(file);
}

bool hook(const std::filesystem::path& file) {
    Canvas c(128, 192); // unit space: x -1..1, y -1.5..1.5
    auto metal = [](Point p) {
        const double eye = outline(length(p - Point{0, 1.12}) - 0.22, 0.08);
        const double shank = segment(p, {0, 0.9}, {0, -0.55}, 0.11);
        const Point bend{-0.36, -0.55};
        // Keeps the lower half of a ring running from x = 0 to x = -0.72. Those ends are where the
        // shank and the tip stop, and all three share the half width 0.11, so the joins are flush.
        const double curve = intersect(outline(length(p - bend) - 0.36, 0.11), p.y - bend.y);
        const double tip = segment(p, {-0.72, -0.55}, {-0.72, -0.3}, 0.11);
        return unite(unite(eye, shank), unite(curve, tip));
    };
    c.fill([&](Point p) { return metal(p + Point{-0.05, 0.05}); }, shadow);
    c.fill(metal, Colour::hex(0x90A4AE));
    c.fill(
        [&](Point p) {
            // Cuts away a copy of the hook moved right 0.06 and up 0.04, leaving a light strip
            // along the left and lower edges.
            return intersect(metal(p), -metal(p + Point{-0.06, -0.04}));
        },
        Colour::hex(0xCFD8DC));
    return c.savePng(file);
}

// The bucket's opening, shared by its three pictures.
constexpr Point openingCentre{0, 0.35}, openingRadii{0.8, 0.2};

// As a plain function this can be passed to fill directly or combined with other fields.
double opening(Point p) {
    return ellipse(p, openingCentre, openingRadii);
}

bool bucketBack(const std::filesystem::path& file) {
    Canvas c(512, 512);
    // The handle rises behind the bucket.
    c.fill(
        [](Point p) {
            // Only the half of the ring above the opening's centre is kept, so the handle's ends
            // meet the bucket at its widest line.
            return intersect(outline(ellipse(p, openingCentre, {0.74, 0.58}), 0.035), openingCentre.y - p.y);
        },
        Colour::hex(0x78909C));
    c.fill(opening, Colour::hex(0x37474F));
    return c.savePng(file);
}

// White, so the scene's tint is the paint's colour; a little shade under the back rim.
bool bucketPaint(const std::filesystem::path& file) {
    Canvas c(512, 512);
    // Adding 0.02 shrinks the opening to 0.9 of its radii, because the ellipse field is scaled by
    // the smaller one, 0.2. The near edge of the paint then lies at y = 0.35 - 0.18 = 0.17.
    auto surface = [](Point p) { return intersect(ellipse(p, {0, 0.32}, {0.74, 0.16}), opening(p) + 0.02); };
    c.fill(surface, Colour{1, 1, 1, 1});
    c.fill(
        [&](Point p) {
            // The same ellipse lowered by 0.03 is removed, which leaves a thin crescent along the
            // far edge.
            return intersect(surface(p), -ellipse(p, {0, 0.29}, {0.74, 0.16}));
        },
        Colour::hex(0xDDDDDD));
    return c.savePng(file);
}

bool bucketFront(const std::filesystem::path& file) {
    Canvas c(512, 512);
    auto sides = [](Point p) {
        // The top corners are the left and right ends of the opening, so a change to its centre or
        // radii has to be made here too.
        return polygon(p, {{-0.8, 0.35}, {0.8, 0.35}, {0.62, -0.86}, {-0.62, -0.86}});
    };
    // Removing the opening takes the lower half of the ellipse out of the flat top edge, so paint
    // drawn earlier shows through.
    auto front = [&](Point p) { return subtract(sides(p), opening(p)); };
    c.fill([&](Point p) { return front(p + Point{0, 0.04}); }, shadow);
    c.fill(front,
           [](Point p) { return Colour::hex(0x42A5F5).shade(static_cast<float>(p.x > 0.3 ? -0.12 : 0)); });
    c.fill([&](Point p) { return intersect(front(p), outline(p.y + 0.45, 0.07)); }, Colour::hex(0x1E88E5));
    c.fill(
        [&](Point p) {
            return intersect(front(p), box(p, {-0.42, -0.15}, {0.05, 0.32}, 0.05));
        },
        Colour{1, 1, 1, 0.35f});
    // Drawn last to cover the wall's cut edge. It reaches 0.045 inwards while the paint stops 0.02
    // short of the opening, so the rim also hides the paint's near edge.
    c.fill([](Point p) { return outline(opening(p), 0.045); }, Colour::hex(0x90CAF9));
    return c.savePng(file);
}

bool particleDot(const std::filesystem::path& file) {
    Canvas c(64, 64);
    c.fill([](Point p) { return length(p) - 1; },
           [](Point p) {
               // Without the min, a sample just past the rim would give a negative t, whose square
               // makes alpha rise again. Halfway out alpha is 0.25.
               const double t = 1 - std::min(length(p), 1.0);
               return Colour{1, 1, 1, static_cast<float>(t * t)};
           });
    return c.savePng(file);
}

bool particleDrop(const std::filesystem::path& file) {
    Canvas c(64, 64);
    auto drop = [](Point p) {
        const double round = circle(p, {0, -0.3}, 0.52);
        // The base corners lie on the circle: 0.26 above its centre the half chord is sqrt(0.52² -
        // 0.26²), about 0.45.
        const double point = polygon(p, {{-0.45, -0.04}, {0, 0.92}, {0.45, -0.04}});
        return unite(round, point);
    };
    c.fill(drop, Colour::hex(0xEEEEEE));
    c.fill([](Point p) { return ellipse(p, {-0.2, -0.25}, {0.1, 0.18}); }, Colour{1, 1, 1, 1});
    return c.savePng(file);
}

} // namespace

bool SceneryArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bool ok = diamond(folder / "diamond.png");
    // The call stands before ok, so a failed picture does not stop the later ones from being
    // drawn.
    ok = panel(folder / "panel.png") && ok;
    ok = beam(folder / "beam.png") && ok;
    ok = rope(folder / "rope.png") && ok;
    ok = hook(folder / "hook.png") && ok;
    ok = bucketBack(folder / "bucket_back.png") && ok;
    ok = bucketPaint(folder / "bucket_paint.png") && ok;
    ok = bucketFront(folder / "bucket_front.png") && ok;
    ok = particleDot(folder / "particle_dot.png") && ok;
    ok = particleDrop(folder / "particle_drop.png") && ok;
    return ok;
}
