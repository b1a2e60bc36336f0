#pragma once
// Where the layers of one painted shape show their colour's symbol: only where the layer itself
// is seen, its own paint not cut away by a mask and not covered by a layer above it, so each
// symbol stands on the colour it names. Each separate part of the layer with room for a symbol
// gets one (parts joined only by a neck too narrow for one count as separate), the roomiest first,
// centred on the point deepest inside the part and sized to the free circle there (never past the
// largest size, so a whole uncovered layer does not get a giant one).
// The layers are sprites over the same area (one shape), bottom first; spots are in the layers'
// own units, from the pivot, as a child of the layer is placed.

#include "engine/Assets.h"

#include <vector>

struct SymbolSpot {
    float x = 0, y = 0; // centre
    float radius = 0;   // of the free circle the symbol fills
    friend bool operator==(SymbolSpot, SymbolSpot) = default;
};

class SymbolLayout {
public:
    // The layers are looked at on a grid of this many cells a side.
    static constexpr int grid = 128;
    // A pixel is painted from this alpha up (antialiased edges count half way).
    static constexpr int opaqueFrom = 128;

    struct Sizes {
        float smallest = 0.3f; // the smallest free radius worth a symbol, in the layers' units
        float largest = 0.7f;  // no symbol is bigger than this
        int perLayer = 3;      // at most this many symbols on one layer
    };

    // Spots for each layer, in the order given. A layer seen nowhere, or only in parts too small
    // for the smallest symbol, gets none: its pattern names it there.
    static std::vector<std::vector<SymbolSpot>>
    place(const std::vector<const engine::Sprite*>& layersBottomFirst, const Sizes& sizes);
};
