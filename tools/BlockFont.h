#pragma once
// Capital letters and "!" drawn as blocks on a 5 x 7 grid (no font library needed): a word
// becomes one field, its cells rounded and merged.

#include "Sdf.h"

#include <string>

class BlockFont {
public:
    static constexpr int rows = 7;

    // The word's field with cells of `cell` units, centred on `centre`. Unknown characters are blank.
    static Field word(const std::string& text, Point centre, double cell);
    // Width of the word in cells, gaps included.
    static int widthInCells(const std::string& text);
};
