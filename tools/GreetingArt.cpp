/*
 * Paints a ribbon picture for each greeting word and saves it as a PNG. Shapes are distance
 * fields, negative inside, and a later fill covers an earlier one, so the order of calls in
 * greeting() is the stacking order: shadow, tails, folds, band, word, stars. write() makes the
 * folder, runs greeting() over a fixed table and combines the results.
 */
#include "GreetingArt.h"

#include "BlockFont.h"
#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace sdf;

struct Greeting {
    std::string file, word;
    std::uint32_t ribbon;
};

const Colour shadow = Colour::hex(0x000000, 0.16f);

double star(Point p, Point centre, double size) {
    // The corners lie around the origin, so the point is moved there first. Taking off size * 0.08
    // grows the star and rounds its points.
    return polygon(p - centre, starCorners(5, size, size * 0.45, pi / 2)) - size * 0.08;
}

bool greeting(const std::filesystem::path& file, const Greeting& g) {
    Canvas c(512, 256); // unit space: x -2..2, y -1..1
    const Colour ribbon = Colour::hex(g.ribbon), fold = ribbon.shade(-0.35f), tail = ribbon.shade(-0.15f);

    // Swallow-tailed ends behind the band, then the folds that tuck them under it.
    auto leftTail = [](Point p) {
        return polygon(p, {{-1.95, 0.1}, {-1.45, 0.1}, {-1.45, -0.62}, {-1.95, -0.62}, {-1.75, -0.26}});
    };
    // Flips x of the sampled point, so a change to the left tail changes both.
    auto rightTail = [&](Point p) { return leftTail({-p.x, p.y}); };
    auto band = [](Point p) { return box(p, {0, 0.1}, {1.62, 0.46}, 0.05); };
    c.fill([&](Point p) { return unite(unite(leftTail(p), rightTail(p)), band(p)); }, shadow);
    c.fill(leftTail, tail);
    c.fill(rightTail, tail);
    // The folds hang from the band's lower edge, 0.1 - 0.46 = -0.36, and reach in to the tails'
    // inner edges at x = 1.45 either side.
    c.fill([](Point p) { return polygon(p, {{-1.62, -0.36}, {-1.45, -0.36}, {-1.45, -0.6}}); }, fold);
    c.fill([](Point p) { return polygon(p, {{1.62, -0.36}, {1.45, -0.36}, {1.45, -0.6}}); }, fold);
    c.fill(band, ribbon);
    c.fill(
        [&](Point p) {
            return outline(box(p, {0, 0.1}, {1.52, 0.36}, 0.03), 0.012);
        },
        Colour{1, 1, 1, 0.6f});

    // The word: a dark edge, then white.
    const double cell = std::min(0.1, 2.8 / BlockFont::widthInCells(g.word));
    // The cell stays 0.1 up to 28 cells; a 35-cell word would get 0.08, keeping it 2.8 wide.
    const Field word = BlockFont::word(g.word, {0, 0.1}, cell);
    // Sampling 0.035 higher draws this copy lower, which gives the letters a thick bottom edge.
    c.fill([&](Point p) { return word(p + Point{0, 0.035}) - cell * 0.35; }, ribbon.shade(-0.55f));
    c.fill([&](Point p) { return word(p) - cell * 0.3; }, ribbon.shade(-0.55f));
    c.fill(word, Colour{1, 1, 1, 1});

    const Colour gold = Colour::hex(0xFFD54F);
    for (const auto& [centre, size] : std::vector<std::pair<Point, double>>{{{-1.3, 0.78}, 0.17},
                                                                            {{0, 0.86}, 0.12},
                                                                            {{1.3, 0.78}, 0.17},
                                                                            {{-0.7, 0.84}, 0.09},
                                                                            {{0.7, 0.84}, 0.09}}) {
        c.fill([&](Point p) { return star(p + Point{0, 0.03}, centre, size); }, shadow);
        c.fill([&](Point p) { return star(p, centre, size); }, gold);
    }
    return c.savePng(file);
}

} // namespace

bool GreetingArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bool ok = true;
    // greeting() stands before && ok, so one failed picture does not skip the rest.
    for (const Greeting& g :
         {Greeting{"greeting_great", "GREAT!", 0xEC407A}, Greeting{"greeting_awesome", "AWESOME!", 0xFFA726},
          Greeting{"greeting_super", "SUPER!", 0x66BB6A}, Greeting{"greeting_wow", "WOW!", 0xAB47BC}})
        ok = greeting(folder / (g.file + ".png"), g) && ok;
    return ok;
}
