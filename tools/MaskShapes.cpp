#include "MaskShapes.h"

#include <cmath>

namespace {

using namespace sdf;

double heart(Point p) {
    const Point q{p.x, p.y + 0.05};
    const double lobes = unite(circle(q, {-0.33, 0.22}, 0.38), circle(q, {0.33, 0.22}, 0.38));
    return unite(lobes, polygon(q, {{-0.69, 0.12}, {0, -0.8}, {0.69, 0.12}, {0, 0.5}}));
}

double checker(Point p) {
    constexpr double cell = 0.47;
    const double fx = p.x / cell, fy = p.y / cell;
    const double toLine = std::min(std::abs(fx - std::round(fx)), std::abs(fy - std::round(fy))) * cell;
    const bool even = (static_cast<long>(std::floor(fx)) + static_cast<long>(std::floor(fy))) % 2 == 0;
    return even ? -toLine : toLine;
}

// Eight wedges around the centre; the distance is measured across the wedge's edge.
double sunburst(Point p) {
    constexpr double wedge = pi / 4;
    const double u = std::fmod(std::atan2(p.y, p.x) + 4 * pi, wedge) - wedge / 2;
    return length(p) * std::sin(std::abs(u) - wedge / 4);
}

double dots(Point p) {
    constexpr double spacing = 0.5;
    const Point q{p.x / spacing - std::round(p.x / spacing), p.y / spacing - std::round(p.y / spacing)};
    return (length(q) - 0.4) * spacing;
}

// A band winding outwards: half a unit further out for every turn.
double spiral(Point p) {
    const double t = length(p) - 0.5 * std::atan2(p.y, p.x) / (2 * pi);
    return bands(t, 0.5, 0.25, 0.25) * 0.8;
}

double hourglass(Point p) {
    return unite(polygon(p, {{-0.9, 0.9}, {0.9, 0.9}, {0, 0}}),
                 polygon(p, {{-0.9, -0.9}, {0.9, -0.9}, {0, 0}}));
}

std::array<MaskShape, MaskShapes::count> make() {
    return {{
        {"half", [](Point p) { return p.x; }},
        {"top", [](Point p) { return -p.y; }},
        {"stripes", [](Point p) { return bands(p.y, 0.64, 0.32, 0.32); }},
        {"diagonals", [](Point p) { return bands(rotate(p, pi / 4).x, 0.6, 0.3, 0.45); }},
        {"checker", checker},
        {"target", [](Point p) { return unite(length(p) - 0.3, outline(length(p) - 0.75, 0.15)); }},
        {"star", [](Point p) { return polygon(p, starCorners(5, 1.0, 0.45, pi / 2)); }},
        {"heart", heart},
        {"triangle", [](Point p) { return polygon(p, regularCorners(3, 1.05, pi / 2)); }},
        {"plus",
         [](Point p) {
             return unite(box(p, {0, 0}, {1.2, 0.24}), box(p, {0, 0}, {0.24, 1.2}));
         }},
        {"sunburst", sunburst},
        {"dots", dots},
        {"spiral", spiral},
        {"waves", [](Point p) { return bands(p.x + 0.12 * std::sin(5 * p.y), 0.6, 0.3, 0.3) / 1.2; }},
        {"hourglass", hourglass},
        {"chevrons", [](Point p) { return bands(p.y + 0.7 * std::abs(p.x), 0.6, 0.3, 0.3) / 1.22; }},
    }};
}

} // namespace

const std::array<MaskShape, MaskShapes::count>& MaskShapes::all() {
    static const auto shapes = make();
    return shapes;
}
