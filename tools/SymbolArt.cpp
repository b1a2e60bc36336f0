#include "SymbolArt.h"

#include "Canvas.h"

#include <cmath>

namespace {

using namespace sdf;

const Colour fillColour = Colour::hex(0xFFFFFF);
const Colour outlineColour = Colour::hex(0x1F2633);
const Colour shadow = Colour::hex(0x000000, 0.22f);

double heart(Point p) {
    const double lobes = unite(circle(p, {-0.36, 0.26}, 0.42), circle(p, {0.36, 0.26}, 0.42));
    const double point = polygon(p, {{-0.74, 0.14}, {0.74, 0.14}, {0, -0.8}});
    return unite(lobes, point - 0.02);
}

double plus(Point p) {
    return unite(box(p, {0, 0}, {0.8, 0.27}, 0.08), box(p, {0, 0}, {0.27, 0.8}, 0.08));
}

double star(Point p) {
    return polygon(p - Point{0, -0.06}, starCorners(5, 0.92, 0.4, pi / 2)) - 0.03;
}

double triangle(Point p) {
    return polygon(p - Point{0, -0.16}, regularCorners(3, 0.86, pi / 2)) - 0.06;
}

// A round bottom whose sides run straight up to a point.
double drop(Point p) {
    const Point centre{0, -0.28};
    const double radius = 0.54;
    const Point tip{0, 0.86};
    const double d = tip.y - centre.y, along = radius * radius / d;
    const double side = std::sqrt(radius * radius - along * along);
    const double cone = polygon(p, {{-side, centre.y + along}, tip, {side, centre.y + along}});
    return unite(circle(p, centre, radius), cone);
}

double disc(Point p) {
    return circle(p, {0, 0}, 0.8);
}

double moon(Point p) {
    return subtract(circle(p, {-0.06, 0}, 0.82), circle(p, {0.4, 0.24}, 0.64));
}

// Five round petals round a hole, so it reads as a flower and never as a circle.
double flower(Point p) {
    double petals = 1e9;
    for (int k = 0; k < 5; ++k) {
        const double a = pi / 2 + 2 * pi * k / 5;
        petals = unite(petals, circle(p, {0.5 * std::cos(a), 0.5 * std::sin(a)}, 0.33));
    }
    return subtract(unite(petals, circle(p, {0, 0}, 0.45)), circle(p, {0, 0}, 0.17));
}

double square(Point p) {
    return box(p, {0, 0}, {0.7, 0.7}, 0.1);
}

double bolt(Point p) {
    return polygon(p,
                   {{0.3, 0.9}, {-0.52, -0.08}, {-0.04, -0.08}, {-0.3, -0.9}, {0.54, 0.14}, {0.06, 0.14}}) -
           0.03;
}

// The shapes are drawn at a little under their own size, so outline and shadow stay inside the
// inscribed circle: a symbol sized to a free circle of the picture never spills out of it.
bool writeSymbol(const Symbol& s, const std::filesystem::path& file) {
    Canvas c(SymbolArt::size, SymbolArt::size);
    constexpr double w = SymbolArt::outlineWidth, k = SymbolArt::shapeScale;
    auto shape = [&](Point p) { return s.field(p * (1 / k)) * k; };
    c.fill([&](Point p) { return shape(p + Point{0, 0.05}) - w; }, shadow);
    c.fill([&](Point p) { return shape(p) - w; }, outlineColour);
    c.fill(shape, fillColour);
    return c.savePng(file);
}

} // namespace

const std::array<Symbol, SymbolArt::count>& SymbolArt::all() {
    static const std::array<Symbol, count> symbols = {{
        {"heart", heart},
        {"plus", plus},
        {"star", star},
        {"triangle", triangle},
        {"drop", drop},
        {"circle", disc},
        {"moon", moon},
        {"flower", flower},
        {"square", square},
        {"bolt", bolt},
    }};
    return symbols;
}

bool SymbolArt::write(const std::filesystem::path& assets) {
    const auto folder = assets / "symbols";
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const Symbol& s : all())
        ok = writeSymbol(s, folder / (s.name + ".png")) && ok;
    return ok;
}
