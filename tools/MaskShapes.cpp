#include "MaskShapes.h"

#include <cmath>

namespace {

using namespace sdf;

double heart(Point p) {
    const Point q{p.x, p.y + 0.05};
    const double lobes = unite(circle(q, {-0.33, 0.22}, 0.38), circle(q, {0.33, 0.22}, 0.38));
    // The point's top corner stays below where the lobes meet, so the notch between them is clean.
    return unite(lobes, polygon(q, {{-0.69, 0.12}, {0, -0.8}, {0.69, 0.12}, {0, 0.3}}));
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

// A band winding outwards, half a unit further out for every turn, with the shape's edge as one
// even ring around it: what the mask leaves uncovered is the gap between the band's turns, and
// that gap ends in a round cap inside the ring, so no sliver shows where a turn meets the edge.
double spiral(Point p) {
    constexpr double period = 0.5, gapHalfWidth = 0.15, ring = 0.87;
    constexpr double end = ring - gapHalfWidth; // the radius at which the gap's centre line stops
    auto centreOf = [&](double t) { return period * std::round(t / period); };
    const double r = length(p);
    const double t = r - period * std::atan2(p.y, p.x) / (2 * pi);
    const double centreT = centreOf(t);
    if (r - (t - centreT) <= end) return (gapHalfWidth - std::abs(t - centreT)) * 0.8;
    const double endAngle = 2 * pi * (end - centreOf(end)) / period;
    const Point endPoint{end * std::cos(endAngle), end * std::sin(endAngle)};
    return (gapHalfWidth - length(p - endPoint)) * 0.8;
}

// A dot and a ring inside the shape's edge, which stays one even ring of the colour laid with it.
double target(Point p) {
    constexpr double ringWidth = 0.24, ringOuter = 0.81;
    return unite(length(p) - 0.3, outline(length(p) - (ringOuter - ringWidth / 2), ringWidth / 2));
}

// Two wedges meeting at the centre, reaching past the shape's edge so no thin cap is left there.
double hourglass(Point p) {
    return unite(polygon(p, {{-1.2, 1.2}, {1.2, 1.2}, {0, 0}}),
                 polygon(p, {{-1.2, -1.2}, {1.2, -1.2}, {0, 0}}));
}

std::array<MaskShape, MaskShapes::count> make() {
    return {{
        {"half", [](Point p) { return p.x; }},
        {"top", [](Point p) { return -p.y; }},
        {"stripes", [](Point p) { return bands(p.y, 0.64, 0.32, 0.32); }},
        {"diagonals", [](Point p) { return bands(rotate(p, pi / 4).x, 0.6, 0.3, 0.0); }, -pi / 4},
        {"checker", checker},
        {"target", target},
        {"star", [](Point p) { return polygon(p, starCorners(5, 1.0, 0.45, pi / 2)); }},
        {"heart", heart},
        {"triangle", [](Point p) { return polygon(p, regularCorners(3, 1.05, pi / 2)); }, pi / 2},
        {"plus",
         [](Point p) {
             return unite(box(p, {0, 0}, {1.2, 0.24}), box(p, {0, 0}, {0.24, 1.2}));
         }},
        {"sunburst", sunburst, 0},
        {"dots", dots},
        {"spiral", spiral},
        {"waves", [](Point p) { return bands(p.x + 0.12 * std::sin(5 * p.y), 0.6, 0.3, 0.3) / 1.2; }},
        {"hourglass", hourglass, pi / 2},
        {"chevrons", [](Point p) { return bands(p.y + 0.7 * std::abs(p.x), 0.6, 0.3, 0.3) / 1.22; }, pi / 2},
    }};
}

} // namespace

const std::array<MaskShape, MaskShapes::count>& MaskShapes::all() {
    static const auto shapes = make();
    return shapes;
}
