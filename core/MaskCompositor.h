#pragma once
// The cut of a masked layer: a copy of the layer's pixels in which every pixel where at least one
// stencil is fully opaque has its alpha set to 0 (red, green and blue kept). Copy and cut are one
// pass over the pixels, each read once and written once: 64 pixels at a time, cut as the OR of the
// stencils' bits for them says.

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
