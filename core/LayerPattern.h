#pragma once
// The pattern a colour's layers are drawn with in colour-blind mode, so that each colour reads by
// its texture where hue cannot tell it: lines at four angles, a grid, a cross-hatch, dots,
// checks, zigzags and rings, all told apart in grey. The pattern lies in the layer's own pixels
// (a pixel of the pattern's ink keeps `ink` of 255 of its red, green and blue; the tint then
// colours it), fixed to the shape, so every cut of the layer keeps it exactly where it was.
//
// The palette's colours nearest in grey are given the patterns least alike: red, blue and purple
// (Rec. 709 luma 106, 109, 112) the grid, the dots and the checks; pink, cyan, green and
// orange (152, 155, 165, 166) the lines at 0, 45, 90 and 135 degrees, no two of which line up
// however they are laid over each other.

#include "base/Texture.h"

#include <cstdint>
#include <string_view>

class LayerPattern {
public:
    enum class Kind { Dots, Grid, CrossHatch, Horizontal, Vertical, Rising, Falling, Zigzag, Checks, Rings };

    // The pattern of palette colour `id` (its place in the level's palette), null past the table.
    static const LayerPattern* ofColour(int id);
    // How many colours have a pattern.
    static int colours();
    // Every pattern repeats on a tile this many pixels a side.
    static constexpr int tile = 48;

    Kind kind;
    std::uint8_t ink; // what the ink keeps of a pixel's red, green and blue, of 255

    // Whether pixel (x, y) of a layer's texture (rows bottom to top) lies on the pattern's ink.
    bool inkAt(int x, int y) const;
    std::string_view name() const;

    // `out` (of `shape`'s size) := `shape` with the pattern laid in: ink pixels darkened, alpha kept.
    void paint(const engine::Texture& shape, engine::Texture& out) const;
};
