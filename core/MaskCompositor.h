#pragma once
// The cut of a masked layer: a copy of the layer's pixels in which every pixel where at least one
// stencil is fully opaque has its alpha set to 0 (red, green and blue kept). Copy and cut are one
// pass over the rows: each row is copied whole, then its cut stretches have their alpha cleared
// while the row is still in the cache.

#include "base/Texture.h"
#include "core/StencilMask.h"

#include <memory>
#include <vector>

class MaskCompositor {
public:
    // Writes into `out` (same size as `layer`); stencils of another size are skipped.
    static void cutCopy(const engine::Texture& layer, const std::vector<const StencilMask*>& stencils,
                        engine::Texture& out);
};
