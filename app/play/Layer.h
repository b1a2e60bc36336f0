#pragma once
// One paint layer as the driver reads it: a colour id and three mask slots (a mask id or -1).

#include "core/LevelGenerator.h"

#include <array>
#include <vector>

using Layer = std::array<int, 4>;

// Layers from the game's four parallel lists (the shortest list decides how many).
std::vector<Layer> layersOf(const IntList& colours, const IntList& first, const IntList& second,
                            const IntList& third);
