#include "core/LayerPattern.h"

#include <array>

namespace {

using Kind = LayerPattern::Kind;

int wrap(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// By palette id: red, orange, yellow, green, cyan, blue, purple, pink, brown, navy. Within each
// cluster of near greys the pair nearest of all gets the two patterns at right angles (green and
// orange the level lines, pink and cyan the slants); red, blue and purple get the grid, the dots
// and the checks, whose repeats (16, 12 and 24 pixels) never fall into step. The ink darkens every colour's
// grey by at least 30 levels of 255, the mid greys by a quarter of the range, so the pattern shows on each.
constexpr std::array<LayerPattern, 10> table{{
    {Kind::Grid, 96},
    {Kind::Vertical, 128},
    {Kind::Zigzag, 140},
    {Kind::Horizontal, 128},
    {Kind::Falling, 128},
    {Kind::Dots, 96},
    {Kind::Checks, 96},
    {Kind::Rising, 128},
    {Kind::CrossHatch, 80},
    {Kind::Rings, 32},
}};

// Lines and grids repeat every 16 pixels, dots every 12, checks and rings every 24: all divide
// the tile.
constexpr int lines = 16, lineInk = 6, gridInk = 4, dots = 12, checks = 12, rings = 24;

bool within(int x, int y, int cell, float inner, float outer) {
    const float dx = static_cast<float>(wrap(x, cell)) - (static_cast<float>(cell) - 1) / 2;
    const float dy = static_cast<float>(wrap(y, cell)) - (static_cast<float>(cell) - 1) / 2;
    const float r2 = dx * dx + dy * dy;
    return r2 >= inner * inner && r2 < outer * outer;
}

} // namespace

const LayerPattern* LayerPattern::ofColour(int id) {
    return id >= 0 && static_cast<std::size_t>(id) < table.size() ? &table[static_cast<std::size_t>(id)]
                                                                  : nullptr;
}

int LayerPattern::colours() {
    return static_cast<int>(table.size());
}

bool LayerPattern::inkAt(int x, int y) const {
    switch (kind) {
    case Kind::Dots:
        return within(x, y, dots, 0, 4.1f);
    case Kind::Grid:
        return wrap(x, lines) < gridInk || wrap(y, lines) < gridInk;
    case Kind::CrossHatch:
        return wrap(x + y, lines) < gridInk || wrap(x - y, lines) < gridInk;
    case Kind::Horizontal:
        return wrap(y, lines) < lineInk;
    case Kind::Vertical:
        return wrap(x, lines) < lineInk;
    case Kind::Rising: // rows run bottom to top, so x - y steady climbs to the right
        return wrap(x - y, lines) < lineInk;
    case Kind::Falling:
        return wrap(x + y, lines) < lineInk;
    case Kind::Zigzag: {
        const int u = wrap(x, lines) - lines / 2;
        return wrap(y + (u < 0 ? -u : u), lines) < lineInk;
    }
    case Kind::Checks:
        return (wrap(x, 2 * checks) < checks) == (wrap(y, 2 * checks) < checks);
    case Kind::Rings:
        return within(x, y, rings, 5, 9);
    }
    return false;
}

std::string_view LayerPattern::name() const {
    switch (kind) {
    case Kind::Dots:
        return "dots";
    case Kind::Grid:
        return "grid";
    case Kind::CrossHatch:
        return "cross-hatch";
    case Kind::Horizontal:
        return "level lines";
    case Kind::Vertical:
        return "upright lines";
    case Kind::Rising:
        return "rising lines";
    case Kind::Falling:
        return "falling lines";
    case Kind::Zigzag:
        return "zigzag";
    case Kind::Checks:
        return "checks";
    case Kind::Rings:
        return "rings";
    }
    return "";
}

void LayerPattern::paint(const engine::Texture& shape, engine::Texture& out) const {
    const int w = shape.width(), h = shape.height();
    if (out.width() != w || out.height() != h) return;
    // One tile of the pattern, then every row reads its verdicts from it.
    std::array<std::array<bool, tile>, tile> inkOf{};
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            inkOf[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = inkAt(x, y);
    std::array<std::uint8_t, 256> darker{};
    for (unsigned v = 0; v < 256; ++v)
        darker[v] = static_cast<std::uint8_t>((v * ink + 127) / 255);

    const engine::Rgba8* src = shape.data();
    engine::Rgba8* dst = out.data();
    for (int y = 0; y < h; ++y) {
        const auto& row = inkOf[static_cast<std::size_t>(y % tile)];
        for (int x = 0; x < w; ++x, ++src, ++dst) {
            engine::Rgba8 p = *src;
            if (row[static_cast<std::size_t>(x % tile)]) p = {darker[p.r], darker[p.g], darker[p.b], p.a};
            *dst = p;
        }
    }
}
