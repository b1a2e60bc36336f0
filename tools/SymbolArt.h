#pragma once
// The colour-blind symbols, one for each palette colour, by colour id: a white shape with a dark
// outline (128 x 128, the shape inside the inscribed circle), readable on any colour and in grey.
// Ten shapes a child can name and tell apart: heart, plus, star, triangle, drop, circle, moon,
// flower, square, bolt. Written as symbols/<name>.png.

#include "Sdf.h"

#include <array>
#include <filesystem>
#include <string>

struct Symbol {
    std::string name;
    Field field; // unit coordinates, centred, reaching about 0.92 from the centre
};

class SymbolArt {
public:
    static constexpr int count = 10;
    static constexpr int size = 128;
    static constexpr double outlineWidth = 0.1; // units; the outline lies outside the shape's edge
    static constexpr double shapeScale = 0.86;  // the fields reach about 0.92; drawn at this scale

    static const std::array<Symbol, count>& all();
    static bool write(const std::filesystem::path& assets);
};
