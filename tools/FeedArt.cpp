/*
 * Draws advertising pictures for four made-up games, each as two interstitials and two banners,
 * and saves them as PNG files. write() holds the table of games and runs each through
 * interstitial() and banner(), which share the painting steps: backdrop, the game's own motif,
 * title, button. Each step paints over the one before, so their order is the stacking order.
 * Positions are in canvas units, where the shorter side spans -1 to 1, so layouts depend on the
 * picture's proportions and not on its pixel count.
 */
#include "FeedArt.h"

#include "BlockFont.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sdf;

const Colour white{1, 1, 1, 1};
// Translucent, so the backdrop shows through. Each shadow has to be filled before the shape that
// casts it.
const Colour shadow = Colour::hex(0x000000, 0.2f);

// One made-up game of the maker: its file stem, its title and its colours, and the shapes behind
// its title, drawn in a box of the given half size around `at`.
struct Game {
    std::string stem;
    std::string title;
    // Packed as 0xRRGGBB and unpacked by Colour::hex() where they are used.
    std::uint32_t background, accent, second;
    // Receives the game itself, so that one drawing function can serve any palette.
    std::function<void(Canvas&, const Game&, Point at, Point half)> motif;
};

// Balls bouncing along an arc, in hues that step round the wheel.
void hops(Canvas& c, const Game& g, Point at, Point half) {
    const std::uint32_t hues[] = {0xFFEB3B, 0x4FC3F7, 0xF06292, 0x81C784, 0xFFB74D};
    for (int k = 0; k < 5; ++k) {
        // The middle of each fifth: 0.1, 0.3, 0.5, 0.7, 0.9. Across, that runs from -0.64 to 0.64
        // of the half width; the sine lifts the middle ball to 0.35 of the half height, while the
        // outer two sit at about -0.13.
        const double t = (k + 0.5) / 5;
        const Point centre =
            at + Point{(t * 2 - 1) * half.x * 0.8, -half.y * 0.35 + std::sin(t * pi) * half.y * 0.7};
        // Radii alternate between 0.13 and 0.16 of the shorter half side.
        const double r = std::min(half.x, half.y) * (0.13 + 0.03 * (k % 2));
        // Moving the centre down by 0.15 of the radius leaves a crescent of shadow showing below
        // the ball.
        c.fill([&](Point p) { return circle(p, centre + Point{0, -r * 0.15}, r); }, shadow);
        c.fill([&](Point p) { return circle(p, centre, r); }, Colour::hex(hues[k]));
        c.fill(
            [&](Point p) {
                return circle(p, centre + Point{-r * 0.35, r * 0.35}, r * 0.25);
            },
            Colour{1, 1, 1, 0.55f});
    }
    (void)g;
}

// Tiles half turned over, in two colours.
void tiles(Canvas& c, const Game& g, Point at, Point half) {
    const double side = std::min(half.x, half.y) * 0.34;
    for (int row = -1; row <= 1; ++row)
        for (int col = -2; col <= 2; ++col) {
            const Point offset{col * side * 1.25, row * side * 1.25};
            // Drops tiles that would leave the box; 0.7 of a side is about the reach of a tile
            // standing on its corner. In a half size of 0.95 x 0.8 the side is 0.272 and the outer
            // column reaches 0.68 + 0.19 = 0.87, so all of them stay.
            if (std::abs(offset.x) + side * 0.7 > half.x || std::abs(offset.y) + side * 0.7 > half.y)
                continue;
            const Point centre = at + offset;
            // A chequerboard. Comparing with 0 also works for negative sums, where the remainder
            // is -1 and not 1.
            const bool turned = (row + col) % 2 == 0;
            const double angle = turned ? pi / 4 : 0;
            auto tile = [&](Point p) {
                // The point is moved to the tile's centre before it is rotated, so the tile turns
                // on the spot.
                return box(rotate(p - centre, angle), {0, 0}, {side / 2, side / 2}, side * 0.12);
            };
            // Sampling the field higher up moves the drawn shape down, here by 0.08 of a side.
            c.fill([&](Point p) { return tile(p + Point{0, side * 0.08}); }, shadow);
            c.fill(tile, Colour::hex(turned ? g.accent : g.second));
        }
}

// Rings linked in a chain, glowing.
void rings(Canvas& c, const Game& g, Point at, Point half) {
    // Centres are about 1.5 radii apart, less than two, so neighbouring rings cross. The outer
    // circles end 2.5 radii from the middle, about 0.76 of the half width when that is the limit,
    // which leaves room for the stroke.
    const double r = std::min(half.x / 3.3, half.y * 0.7);
    for (int k = -1; k <= 1; ++k) {
        const Point centre = at + Point{k * r * 1.5, k == 0 ? r * 0.3 : -r * 0.1};
        // The wide, faint stroke goes down first as the glow, and the narrow solid one over it.
        c.fill([&](Point p) { return outline(circle(p, centre, r), r * 0.3); },
               Colour::hex(k == 0 ? g.second : g.accent, 0.35f));
        c.fill([&](Point p) { return outline(circle(p, centre, r), r * 0.12); },
               Colour::hex(k == 0 ? g.second : g.accent));
    }
}

// A road running off into the distance, its lines dashing past.
void road(Canvas& c, const Game& g, Point at, Point half) {
    const double top = half.y * 0.6, bottom = -half.y;
    c.fill(
        [&](Point p) {
            const Point q = p - at;
            return polygon(
                q,
                {{-half.x * 0.9, bottom}, {half.x * 0.9, bottom}, {half.x * 0.1, top}, {-half.x * 0.1, top}});
        },
        Colour::hex(0x37474F));
    for (int k = 0; k < 4; ++k) {
        // Dashes start every 0.26 of the road's length and are half that long, so the last ends at
        // 0.91, short of the far end. Each is narrower than the one before, which gives the
        // perspective.
        const double y0 = bottom + (top - bottom) * (k * 0.26), y1 = y0 + (top - bottom) * 0.13;
        const double w0 = half.x * 0.04 * (1 - k * 0.2), w1 = w0 * 0.8;
        c.fill(
            [&](Point p) {
                return polygon(p - at, {{-w0, y0}, {w0, y0}, {w1, y1}, {-w1, y1}});
            },
            Colour::hex(g.accent));
    }
}

// The title, white on a dark edge; `cell` chosen so it fits `width`.
void title(Canvas& c, const std::string& text, Point centre, double width, double tallest, Colour edge) {
    // The tighter limit wins. "HUE HOP" is 38 cells wide, so a width of 1.8 and a height of 0.5
    // allow 0.047 and 0.071, and the width decides. The dark edge added below reaches about a
    // third of a cell beyond these limits.
    const double cell = std::min(tallest / BlockFont::rows, width / BlockFont::widthInCells(text));
    const Field word = BlockFont::word(text, centre, cell);
    // Subtracting from a distance grows the shape. This copy is also shifted down, so the edge is
    // thicker below the letters.
    c.fill([&](Point p) { return word(p + Point{0, cell * 0.4}) - cell * 0.35; }, edge);
    c.fill([&](Point p) { return word(p) - cell * 0.3; }, edge);
    c.fill(word, white);
}

// A pill that says PLAY.
void playButton(Canvas& c, Point centre, Point half, const Game& g) {
    // A corner radius equal to the half height makes the ends semicircles; the half width must be
    // at least as large.
    c.fill([&](Point p) { return box(p, centre + Point{0, -half.y * 0.2}, half, half.y); }, shadow);
    c.fill([&](Point p) { return box(p, centre, half, half.y); }, white);
    const double cell =
        std::min(half.y * 1.1 / BlockFont::rows, half.x * 1.3 / BlockFont::widthInCells("PLAY"));
    c.fill(BlockFont::word("PLAY", centre, cell), Colour::hex(g.background).shade(-0.3f));
}

void backdrop(Canvas& c, const Game& g) {
    const Point half = c.halfExtent();
    // Reaches one unit past the canvas on every side, so border pixels are fully covered and not
    // antialiased.
    c.fill([&](Point p) { return box(p, {0, 0}, half + Point{1, 1}); }, Colour::hex(g.background));
    // Broad stripes across, a shade lighter, for depth.
    c.fill([&](Point p) { return bands(p.x + p.y, 0.9, 0.3); }, Colour::hex(g.background).shade(0.12f));
}

bool interstitial(const std::filesystem::path& file, const Game& g, int w, int h) {
    Canvas c(w, h);
    backdrop(c, g);
    const Point half = c.halfExtent();
    const Colour edge = Colour::hex(g.background).shade(-0.5f);
    // Tall pictures let the motif use nearly the full width; wide ones, and square ones, keep it
    // to the middle 60 percent and set smaller limits for the title's height.
    if (w < h) {
        g.motif(c, g, {0, -half.y * 0.05}, {half.x * 0.95, half.y * 0.45});
        title(c, g.title, {0, half.y * 0.58}, half.x * 1.8, 0.5, edge);
        playButton(c, {0, -half.y * 0.72}, {0.55, 0.17}, g);
    } else {
        g.motif(c, g, {0, -half.y * 0.12}, {half.x * 0.6, half.y * 0.42});
        title(c, g.title, {0, half.y * 0.62}, half.x * 1.5, 0.42, edge);
        playButton(c, {0, -half.y * 0.78}, {0.5, 0.15}, g);
    }
    return c.savePng(file);
}

bool banner(const std::filesystem::path& file, const Game& g, int w, int h) {
    Canvas c(w, h); // unit space: y -1..1, x wide
    backdrop(c, g);
    const Point half = c.halfExtent();
    // Motif and button have fixed sizes and sit 1.6 units from the ends, so they look alike on
    // both banners; only the title's width follows the banner's, 6.08 units at 640 x 100.
    g.motif(c, g, {-half.x + 1.6, 0}, {1.45, 0.95});
    title(c, g.title, {-0.4, 0.05}, half.x * 0.95, 1.3, Colour::hex(g.background).shade(-0.5f));
    playButton(c, {half.x - 1.6, 0}, {1.25, 0.5}, g);
    return c.savePng(file);
}

} // namespace

bool FeedArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::vector<Game> games = {
        {"huehop", "HUE HOP", 0x7E57C2, 0xFFEB3B, 0x4FC3F7, hops},
        {"tilefold", "TILE FOLD", 0x26A69A, 0xFFCA28, 0xE0F2F1, tiles},
        {"driftdash", "DRIFT DASH", 0xEF5350, 0xFFFFFF, 0xFFCDD2, road},
        {"glowknot", "GLOW KNOT", 0x3949AB, 0xFF80AB, 0x80D8FF, rings},
    };
    bool ok = true;
    for (const Game& g : games) {
        // The call stands before && so that one failed picture does not stop the others from being
        // written; the result is still false.
        ok = interstitial(folder / (g.stem + "-interstitial-portrait.png"), g, 720, 1280) && ok;
        ok = interstitial(folder / (g.stem + "-interstitial-landscape.png"), g, 1280, 720) && ok;
        ok = banner(folder / (g.stem + "-banner-portrait.png"), g, 640, 100) && ok;
        ok = banner(folder / (g.stem + "-banner-landscape.png"), g, 1024, 100) && ok;
    }
    return ok;
}
