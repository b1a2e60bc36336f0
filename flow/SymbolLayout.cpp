#include "flow/SymbolLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <queue>

namespace {

constexpr int n = SymbolLayout::grid;
using Cells = std::vector<std::uint8_t>;

std::size_t at(int x, int y) {
    return static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x);
}

// Which cells the layer paints, sampled at the cell centres over the sprite's rectangle.
Cells painted(const engine::Sprite& sprite) {
    Cells out(static_cast<std::size_t>(n) * n, 0);
    if (!sprite.texture) return out;
    const engine::Texture& t = *sprite.texture;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            const int px = static_cast<int>(sprite.rect.x + u * sprite.rect.w);
            const int py = static_cast<int>(sprite.rect.y + v * sprite.rect.h);
            out[at(x, y)] = t.getPixel(px, py).a >= SymbolLayout::opaqueFrom;
        }
    return out;
}

// Chamfer distances (3 a step straight, 4 diagonally) from every seen cell to the nearest cell that
// is not, the grid's surroundings counting as not seen.
std::vector<int> distances(const Cells& seen) {
    constexpr int far = std::numeric_limits<int>::max() / 2;
    std::vector<int> d(seen.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            d[at(x, y)] = !seen[at(x, y)] ? 0 : edge ? 3 : far;
        }
    auto relax = [&](int x, int y, int dx, int dy, int cost) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) return;
        d[at(x, y)] = std::min(d[at(x, y)], d[at(nx, ny)] + cost);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            relax(x, y, -1, 0, 3);
            relax(x, y, 0, -1, 3);
            relax(x, y, -1, -1, 4);
            relax(x, y, 1, -1, 4);
        }
    for (int y = n - 1; y >= 0; --y)
        for (int x = n - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3);
            relax(x, y, 0, 1, 3);
            relax(x, y, 1, 1, 4);
            relax(x, y, -1, 1, 4);
        }
    return d;
}

struct Part {
    int deepest = 0; // chamfer distance at its deepest cell
    int x = 0, y = 0;
};

// The separate parts of the seen cells (side by side counts as joined), each with its deepest cell.
std::vector<Part> partsOf(const Cells& seen, const std::vector<int>& depth) {
    std::vector<Part> parts;
    std::vector<char> visited(seen.size(), 0);
    std::queue<std::pair<int, int>> open;
    for (int y0 = 0; y0 < n; ++y0)
        for (int x0 = 0; x0 < n; ++x0) {
            if (!seen[at(x0, y0)] || visited[at(x0, y0)]) continue;
            Part part{depth[at(x0, y0)], x0, y0};
            visited[at(x0, y0)] = 1;
            open.push({x0, y0});
            while (!open.empty()) {
                const auto [x, y] = open.front();
                open.pop();
                if (depth[at(x, y)] > part.deepest) part = {depth[at(x, y)], x, y};
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
                    if (!seen[at(nx, ny)] || visited[at(nx, ny)]) continue;
                    visited[at(nx, ny)] = 1;
                    open.push({nx, ny});
                }
            }
            parts.push_back(part);
        }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.deepest > b.deepest; });
    return parts;
}

} // namespace

std::vector<std::vector<SymbolSpot>> SymbolLayout::place(const std::vector<const engine::Sprite*>& layers,
                                                         const Sizes& sizes) {
    std::vector<std::vector<SymbolSpot>> spots(layers.size());
    std::vector<Cells> paint;
    paint.reserve(layers.size());
    for (const engine::Sprite* layer : layers)
        paint.push_back(layer ? painted(*layer) : Cells(static_cast<std::size_t>(n) * n, 0));

    Cells covered(static_cast<std::size_t>(n) * n, 0); // by the layers above the one looked at
    for (std::size_t k = layers.size(); k-- > 0;) {
        const engine::Sprite* layer = layers[k];
        if (!layer || layer->pixelsPerUnit <= 0) continue;
        Cells seen(covered.size());
        for (std::size_t c = 0; c < seen.size(); ++c)
            seen[c] = paint[k][c] && !covered[c];
        for (std::size_t c = 0; c < covered.size(); ++c)
            covered[c] = covered[c] || paint[k][c];

        const float cellW = layer->rect.w / layer->pixelsPerUnit / n;
        const float cellH = layer->rect.h / layer->pixelsPerUnit / n;
        const float cell = std::min(cellW, cellH);
        // A cell's distance runs centre to centre; the free circle ends half a cell short of the edge.
        auto radiusOf = [&](const Part& p) { return (static_cast<float>(p.deepest) / 3.0f - 0.5f) * cell; };
        auto spotOf = [&](const Part& p, float radius) {
            const float x0 = -layer->pivot.x * layer->rect.w / layer->pixelsPerUnit;
            const float y0 = -layer->pivot.y * layer->rect.h / layer->pixelsPerUnit;
            return SymbolSpot{x0 + (static_cast<float>(p.x) + 0.5f) * cellW,
                              y0 + (static_cast<float>(p.y) + 0.5f) * cellH, radius};
        };
        // Parts are told apart by where a symbol can stand, so two pieces that touch only at a
        // narrow neck (the wedges of a cross) each get their own.
        const std::vector<int> depth = distances(seen);
        Cells room(seen.size());
        for (std::size_t c = 0; c < room.size(); ++c)
            room[c] = seen[c] && (static_cast<float>(depth[c]) / 3.0f - 0.5f) * cell >= sizes.smallest;
        for (const Part& p : partsOf(room, depth)) {
            if (static_cast<int>(spots[k].size()) >= sizes.perLayer) break;
            spots[k].push_back(spotOf(p, std::min(radiusOf(p), sizes.largest)));
        }
    }
    return spots;
}
