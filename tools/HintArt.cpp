/*
 * Draws the hint pictures, two glyphs and the two switch states, each on its own canvas saved as a
 * PNG. Small functions give distance fields, negative inside, which the picture functions move,
 * turn, join and fill from back to front. Moving or turning a shape is done to the sampled point,
 * so it works in reverse: adding to p.y lowers the shape. write() makes the folder first, then
 * calls the picture functions and merges their results.
 */
#include "HintArt.h"

#include "Canvas.h"
#include "SymbolArt.h"

#include <cmath>

namespace {

using namespace sdf;

const Colour white{1, 1, 1, 1};
const Colour ink = Colour::hex(0x263238);
const Colour shadow = Colour::hex(0x000000, 0.18f);
const Colour yellow{1.0f, 0.86f, 0.18f, 1};
const Colour blue{0.2f, 0.44f, 0.95f, 1};

// Pointing straight up, the fingertip at (-0.12, 0.92).
double handUp(Point p) {
    // The round cap adds its radius to the end point: 0.78 + 0.14 puts the fingertip at 0.92.
    const double finger = segment(p, {-0.12, 0.0}, {-0.12, 0.78}, 0.14);
    const double fist = box(p, {0.08, -0.36}, {0.38, 0.36}, 0.2);
    // A huge distance is the neutral start for unite, so the first circle simply replaces it.
    double knuckles = 1e9;
    for (int k = 0; k < 3; ++k)
        knuckles = unite(knuckles, circle(p, {0.12 + 0.16 * k, -0.04}, 0.12));
    const double thumb = segment(p, {-0.2, -0.42}, {-0.4, -0.12}, 0.12);
    return unite(unite(finger, fist), unite(knuckles, thumb));
}

double cuffUp(Point p) {
    // Spans y -0.92 to -0.68 and so overlaps the fist, which ends at -0.72; no gap opens between
    // them.
    return box(p, {0.08, -0.8}, {0.36, 0.12}, 0.06);
}

// The hand turned so the finger points up and to the left.
constexpr double handTurn = 0.55; // radians
// Turns the sampled point back by handTurn, which turns the drawn hand the other way. The
// fingertip (-0.12, 0.92) lands at about (-0.58, 0.72), the value of HintArt::handTip, so that
// constant has to follow any change to the angle or the finger.
Point upright(Point p) {
    return rotate(p, -handTurn);
}

bool hand(const std::filesystem::path& file) {
    Canvas c(256, 256);
    auto glove = [](Point p) { return handUp(upright(p)); };
    auto cuff = [](Point p) { return cuffUp(upright(p)); };
    constexpr double line = 0.05;
    c.fill(
        [&](Point p) {
            return unite(glove(p + Point{-0.04, 0.06}), cuff(p + Point{-0.04, 0.06})) - line;
        },
        shadow);
    // Grown by line, the joined silhouette stays visible as a 0.05 rim once the glove and cuff are
    // filled over it.
    c.fill([&](Point p) { return unite(glove(p), cuff(p)) - line; }, ink);
    c.fill(glove, white);
    c.fill(cuff, Colour::hex(0x42A5F5));
    // The folded fingers' creases.
    c.fill(
        [&](Point p) {
            const Point q = upright(p);
            double creases = 1e9;
            // The creases sit at x = 0.2 and 0.36, midway between the knuckles at 0.12, 0.28 and
            // 0.44.
            for (int k = 0; k < 2; ++k)
                creases = unite(creases, segment(q, {0.2 + 0.16 * k, -0.1}, {0.2 + 0.16 * k, -0.26}, 0.018));
            return creases;
        },
        ink);
    return c.savePng(file);
}

double leftHalf(Point p) {
    return p.x;
}

// The frame-mask look of the game: light hatching and a white outline with a dark edge.
void maskOver(Canvas& c, const Field& region) {
    auto hatch = [&](Point p) { return intersect(region(p), bands(rotate(p, pi / 4).x, 0.12, 0.06)); };
    c.fill(region, Colour::hex(0xFFFFFF, 0.35f));
    c.fill(hatch, Colour::hex(0xFFFFFF, 0.7f));
    // Both strokes are centred on the region's edge, so the wider dark one has to come first;
    // 0.045 - 0.028 leaves 0.017 of it showing on each side of the white.
    c.fill([&](Point p) { return outline(region(p), 0.045); }, Colour::hex(0x263238, 0.6f));
    c.fill([&](Point p) { return outline(region(p), 0.028); }, Colour::hex(0xFFFFFF, 0.95f));
}

bool maskPicture(const std::filesystem::path& file) {
    Canvas c(640, 280); // unit space: x -2.29..2.29, y -1..1
    constexpr double r = 0.76;
    const Point before{-1.42, 0.02}, after{1.42, 0.02};
    // The centre is captured by value because the returned function outlives this call's
    // parameter.
    auto disc = [&](Point centre) { return [centre](Point p) { return circle(p, centre, r); }; };
    for (const Point at : {before, after})
        c.fill([&](Point p) { return circle(p, at + Point{0, -0.05}, r); }, shadow);

    // Before: the shape and a mask over its left half.
    c.fill(disc(before), yellow);
    maskOver(c, [&](Point p) { return intersect(circle(p, before, r), leftHalf(p - before)); });

    // The dip: a blue drop falling onto an arrow.
    c.fill(
        [](Point p) {
            return unite(box(p, {-0.1, -0.22}, {0.3, 0.07}, 0.035),
                         polygon(p, {{0.14, 0.03}, {0.44, -0.22}, {0.14, -0.47}}) - 0.03);
        },
        ink);
    // Picked by position, so reordering the symbol list changes this picture, and symbols() below
    // too.
    const Symbol& drop = SymbolArt::all()[4];
    // Dividing the point by 0.3 shrinks the drop to 0.3 of its size; multiplying the result by 0.3
    // turns it back into a distance on this canvas, which the edge smoothing needs.
    c.fill([&](Point p) { return drop.field((p - Point{0.02, 0.36}) * (1 / 0.3)) * 0.3; }, blue);

    // After: blue wherever the mask did not cover.
    c.fill(disc(after), blue);
    c.fill([&](Point p) { return intersect(circle(p, after, r), leftHalf(p - after)); }, yellow);
    c.fill([&](Point p) { return outline(circle(p, after, r), 0.02); }, Colour::hex(0xFFFFFF, 0.9f));
    return c.savePng(file);
}

bool glyph(const std::filesystem::path& file, const Field& shape) {
    Canvas c(128, 128);
    c.fill([&](Point p) { return shape(p + Point{0, 0.06}); }, shadow);
    c.fill(shape, white);
    return c.savePng(file);
}

double gear(Point p) {
    double teeth = 1e9;
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * pi * k / 8;
        // Each tooth is the same box on the x axis, seen from a point turned back by a. It starts
        // at radius 0.46, well inside the 0.58 body, so the two join without a gap.
        teeth = unite(teeth, box(rotate(p, -a), {0.62, 0}, {0.16, 0.13}, 0.04));
    }
    return subtract(unite(circle(p, {0, 0}, 0.58), teeth), circle(p, {0, 0}, 0.24));
}

// Three small symbols: what the mode adds to every colour.
double symbols(Point p) {
    const auto& all = SymbolArt::all();
    auto small = [&](const Symbol& s, Point at) { return s.field((p - at) * (1 / 0.36)) * 0.36; };
    return unite(unite(small(all[2], {-0.46, 0.34}), small(all[0], {0.46, 0.34})), small(all[3], {0, -0.42}));
}

bool toggle(const std::filesystem::path& file, bool on) {
    Canvas c(256, 128); // unit space: x -2..2, y -1..1
    // The corner radius equals the half height, 0.78, which makes both ends of the track half
    // circles.
    const Point half{1.7, 0.78};
    c.fill([&](Point p) { return box(p, {0, -0.08}, half, 0.78); }, shadow);
    c.fill(
        [&](Point p) {
            return box(p, {0, 0}, half, 0.78);
        },
        on ? Colour::hex(0x4CC75C) : Colour::hex(0xB0BEC5));
    // 1.7 - 0.78 = 0.92 is the centre of the track's round end, so the 0.62 knob keeps an even
    // 0.16 margin there.
    const Point knob{on ? 0.92 : -0.92, 0};
    c.fill([&](Point p) { return circle(p, knob + Point{0, -0.06}, 0.62); }, shadow);
    c.fill([&](Point p) { return circle(p, knob, 0.62); }, white);
    return c.savePng(file);
}

} // namespace

bool HintArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Each later call stands before && ok, so every picture is tried even after a failure.
    bool ok = hand(folder / "hint_hand.png");
    ok = maskPicture(folder / "hint_mask.png") && ok;
    ok = glyph(folder / "icon_settings.png", gear) && ok;
    ok = glyph(folder / "icon_symbols.png", symbols) && ok;
    ok = toggle(folder / "switch_on.png", true) && ok;
    ok = toggle(folder / "switch_off.png", false) && ok;
    return ok;
}
