#include "UiArt.h"

#include "Canvas.h"
#include "SymbolArt.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sdf;

constexpr int iconSize = 128;
const Colour white{1, 1, 1, 1};
const Colour lip = Colour::hex(0xCFD8DC);
const Colour shadow = Colour::hex(0x000000, 0.18f);

bool buttonRound(const std::filesystem::path& file) {
    Canvas c(256, 256);
    // Three equal discs, each covering the one before, so the order matters. Their lowest points
    // are at -0.97, -0.94 and -0.87, which leaves a lip 0.07 high and a shadow 0.03 high showing
    // at the bottom.
    c.fill([](Point p) { return circle(p, {0, -0.07}, 0.9); }, shadow);
    c.fill([](Point p) { return circle(p, {0, -0.04}, 0.9); }, lip);
    c.fill([](Point p) { return circle(p, {0, 0.03}, 0.9); }, white);
    return c.savePng(file);
}

bool buttonRect(const std::filesystem::path& file) {
    Canvas c(512, 192); // unit space: x -2.67..2.67, y -1..1
    const Point half{2.5, 0.82};
    // The same layering as the round button. The lowest edge is at -0.11 - 0.82 = -0.93, still
    // inside the canvas.
    c.fill([&](Point p) { return box(p, {0, -0.11}, half, 0.5); }, shadow);
    c.fill([&](Point p) { return box(p, {0, -0.07}, half, 0.5); }, lip);
    c.fill([&](Point p) { return box(p, {0, 0.04}, half, 0.5); }, white);
    return c.savePng(file);
}

// The mark of a chosen button, white to be tinted: a ring drawn around the button.
bool ring(const std::filesystem::path& file) {
    Canvas c(256, 256);
    // The band runs from 0.81 to 0.99, so it straddles the round button's 0.9 radius and just fits
    // the canvas.
    c.fill([](Point p) { return outline(length(p) - 0.9, 0.09); }, white);
    return c.savePng(file);
}

// One step of the level's progress: a plain disc, tinted filled or empty by the scene.
bool dot(const std::filesystem::path& file) {
    Canvas c(64, 64);
    c.fill([](Point p) { return circle(p, {0, 0}, 0.9); }, white);
    return c.savePng(file);
}

// A drop of paint, white to be tinted: the colour-blind symbols' drop, drawn large on a tall
// canvas (units: x -1..1, y -1.33..1.33), with a soft shadow under it.
double paintDrop(Point p) {
    constexpr double scale = 1.45;
    return SymbolArt::all()[4].field(p * (1 / scale)) * scale;
}

bool drop(const std::filesystem::path& file) {
    Canvas c(96, 128);
    c.fill([](Point p) { return paintDrop((p - Point{0, -0.06}) * (1 / 0.92)) * 0.92; }, shadow);
    c.fill([](Point p) { return paintDrop(p * (1 / 0.92)) * 0.92; }, white);
    return c.savePng(file);
}

// The drop's shine, drawn untinted over it: a soft white fleck high on its belly.
bool dropShine(const std::filesystem::path& file) {
    Canvas c(96, 128);
    c.fill([](Point p) { return ellipse(p, {-0.3, -0.18}, {0.16, 0.3}); }, Colour{1, 1, 1, 0.75f});
    return c.savePng(file);
}

// A white glyph with its shadow a little below.
bool glyph(const std::filesystem::path& file, const Field& shape) {
    Canvas c(iconSize, iconSize);
    // Adding to p samples the field higher up, which moves the shape down.
    c.fill([&](Point p) { return shape(p + Point{0, 0.06}); }, shadow);
    c.fill(shape, white);
    return c.savePng(file);
}

// Moves the edge outward by r and turns sharp corners into arcs, so the shape also grows: allow
// for r when sizing it.
double rounded(double d, double r) {
    return d - r;
}

double play(Point p) {
    // Start angle 0 puts a corner to the right; its tip reaches 0.1 + 0.58 + 0.08 = 0.76.
    return rounded(polygon(p - Point{0.1, 0}, regularCorners(3, 0.58, 0)), 0.08);
}

double home(Point p) {
    const double roof = polygon(p, {{-0.8, 0.05}, {0, 0.78}, {0.8, 0.05}});
    const double body = box(p, {0, -0.3}, {0.55, 0.42}, 0.04);
    const double chimney = box(p, {0.45, 0.5}, {0.1, 0.22});
    const double door = box(p, {0, -0.42}, {0.17, 0.3}, 0.06);
    // The door is cut last, from the joined house. Its lower edge meets the body's at -0.72, so
    // the opening reaches the ground.
    return subtract(unite(unite(rounded(roof, 0.04), body), chimney), door);
}

// A ring open at the upper right, its end an arrow head pointing on round the circle.
double reset(Point p) {
    constexpr double radius = 0.5, gapFrom = 0.25, gapTo = 1.35;
    const double arc = subtract(outline(length(p) - radius, 0.11), wedge(p, {0, 0}, gapFrom, gapTo));
    // out points from the centre to the gap's start and along is the counter-clockwise tangent
    // there, so the head's base lies across the ring and its tip leans into the gap.
    const Point out{std::cos(gapFrom), std::sin(gapFrom)}, along{-out.y, out.x};
    const Point end = out * radius;
    const double head = rounded(polygon(p, {end + out * 0.26, end + along * 0.32, end - out * 0.26}), 0.03);
    return unite(arc, head);
}

double speaker(Point p) {
    const double body = box(p, {-0.5, 0}, {0.16, 0.2}, 0.05);
    const double cone = polygon(p, {{-0.4, 0.2}, {0.02, 0.55}, {0.02, -0.55}, {-0.4, -0.2}});
    return unite(body, rounded(cone, 0.04));
}

double soundOn(Point p) {
    const Point centre{-0.2, 0};
    // A start value larger than any distance here, so the first ring replaces it.
    double waves = 1e9;
    for (double r : {0.42, 0.7})
        waves = unite(waves, outline(length(p - centre) - r, 0.07));
    // The wedge trims the rings to arcs on the right. The inner arc starts at x = -0.2 + 0.35 =
    // 0.15, clear of the speaker, which ends at -0.04.
    return unite(speaker(p - Point{-0.1, 0}), intersect(waves, wedge(p, centre, -0.8, 0.8)));
}

double soundOff(Point p) {
    const Point c{0.48, 0};
    const double cross = unite(segment(p, c + Point{-0.22, -0.22}, c + Point{0.22, 0.22}, 0.08),
                               segment(p, c + Point{-0.22, 0.22}, c + Point{0.22, -0.22}, 0.08));
    // The speaker has the same offset as in soundOn, so it stays put when one icon replaces the
    // other.
    return unite(speaker(p - Point{-0.1, 0}), cross);
}

double rate(Point p) {
    return rounded(polygon(p - Point{0, 0.04}, starCorners(5, 0.8, 0.36, pi / 2)), 0.05);
}

double arrowRight(Point p) {
    const double shaft = box(p, {-0.2, 0}, {0.42, 0.16}, 0.06);
    const double head = rounded(polygon(p, {{0.05, 0.5}, {0.7, 0}, {0.05, -0.5}}), 0.06);
    return unite(shaft, head);
}

// A strip of film with a play triangle cut out of it.
double video(Point p) {
    double film = box(p, {0, 0}, {0.82, 0.56}, 0.1);
    // Seven holes along each edge, from x = -0.66 to 0.66, each leaving a rim of 0.07 to the
    // film's border.
    for (int k = -3; k <= 3; ++k)
        for (double y : {0.44, -0.44})
            film = subtract(film, box(p, {k * 0.22, y}, {0.055, 0.05}, 0.015));
    const double hole = rounded(polygon(p - Point{0.05, 0}, regularCorners(3, 0.27, 0)), 0.03);
    return subtract(film, hole);
}

double skip(Point p) {
    const double first = rounded(polygon(p - Point{-0.4, 0}, regularCorners(3, 0.36, 0)), 0.04);
    const double second = rounded(polygon(p - Point{0.08, 0}, regularCorners(3, 0.36, 0)), 0.04);
    const double bar = box(p, {0.58, 0}, {0.09, 0.4}, 0.04);
    // The first triangle's tip overlaps the second's base, while the second ends at 0.48, just
    // short of the bar at 0.49.
    return unite(unite(first, second), bar);
}

} // namespace

bool UiArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bool ok = buttonRound(folder / "button_round.png");
    ok = buttonRect(folder / "button_rect.png") && ok;
    ok = ring(folder / "ring.png") && ok;
    ok = dot(folder / "dot.png") && ok;
    ok = drop(folder / "paint_drop.png") && ok;
    ok = dropShine(folder / "paint_drop_shine.png") && ok;
    const std::vector<std::pair<std::string, Field>> glyphs = {
        {"icon_play", play},           {"icon_home", home},          {"icon_reset", reset},
        {"icon_sound_on", soundOn},    {"icon_sound_off", soundOff}, {"icon_rate", rate},
        {"icon_continue", arrowRight}, {"icon_video", video},        {"icon_skip", skip},
    };
    for (const auto& [name, shape] : glyphs)
        ok = glyph(folder / (name + ".png"), shape) && ok;
    return ok;
}
