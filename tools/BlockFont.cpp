/*
 * Turns text into one distance field: each character is looked up in a table of small bitmaps,
 * every '#' becomes a box, and the returned function gives the distance to the nearest box.
 * Measuring and drawing both advance by glyphWidth() plus one empty column, and they must keep
 * doing so together, or words drift off their centre. The table is built on first use and never
 * changes, so the calls need no order.
 */
#include "BlockFont.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using Glyph = std::array<const char*, BlockFont::rows>; // top row first

// Within a glyph all seven strings must be equally long, because glyphWidth() measures only the
// first. Widths may differ between glyphs: 'I' takes 3 cells, '!' takes 1.
const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> table = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'!', {"#", "#", "#", "#", "#", ".", "#"}},
        {' ', {"..", "..", "..", "..", "..", "..", ".."}},
    };
    return table;
}

// A character without a glyph, such as a lower-case letter, takes 2 cells, as wide as the space.
int glyphWidth(char ch) {
    auto it = glyphs().find(ch);
    return it == glyphs().end() ? 2 : static_cast<int>(std::string(it->second[0]).size());
}

} // namespace

// The last glyph's gap is taken off again: "PLAY" gives 4 * (5 + 1) - 1 = 23. Empty text would
// give -1, hence the floor at 0.
int BlockFont::widthInCells(const std::string& text) {
    int width = 0;
    for (char ch : text)
        width += glyphWidth(ch) + 1;
    return std::max(width - 1, 0);
}

Field BlockFont::word(const std::string& text, Point centre, double cell) {
    // Cell centres, in units, of every filled cell.
    std::vector<Point> cells;
    // The top left corner of the word's box. Rows count downwards from top, since y points up and
    // glyphs are stored top row first.
    const double left = centre.x - widthInCells(text) * cell / 2, top = centre.y + rows * cell / 2;
    int column = 0;
    for (char ch : text) {
        if (auto it = glyphs().find(ch); it != glyphs().end())
            for (int row = 0; row < rows; ++row) {
                const std::string line = it->second[static_cast<std::size_t>(row)];
                for (std::size_t x = 0; x < line.size(); ++x)
                    if (line[x] == '#')
                        cells.push_back({left + (column + static_cast<double>(x) + 0.5) * cell,
                                         top - (row + 0.5) * cell});
            }
        column += glyphWidth(ch) + 1;
    }
    // Each cell reaches a little past its square, so neighbours merge into strokes.
    const double round = cell * 0.1, reach = cell * 0.52;
    // The cells are captured by value because the field outlives this call. Boxes of half size
    // 0.42 cell, grown by 0.1, reach 0.52 from their centres, so adjacent ones overlap by 0.04.
    // Without any filled cell the distance stays huge and nothing is drawn.
    return [cells, round, reach](Point p) {
        double d = 1e9;
        for (const Point& c : cells)
            d = std::min(d, sdf::box(p, c, {reach - round, reach - round}));
        return d - round;
    };
}
