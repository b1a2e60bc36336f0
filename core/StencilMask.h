#pragma once
// A mask stencil prepared for cutting: the pixels whose alpha is exactly 255 (the only pixels a
// stencil cuts), one bit a pixel. Stencils never change, so each is prepared once and shared; a
// cut then reads 64 pixels' verdicts in one word, and several stencils' union is an OR of their
// words.

#include "base/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class StencilMask {
public:
    struct Pixel {
        int x, y;
    };

    explicit StencilMask(const engine::Texture& stencil);

    // The prepared form of a stencil texture, made on first use and kept while the texture lives.
    static std::shared_ptr<const StencilMask> of(const std::shared_ptr<engine::Texture>& stencil);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels that the stencil cuts.
    std::size_t cutPixels() const { return cutPixels_; }
    // Bit i % 64 of word i / 64 is set when pixel i cuts, pixels counted as the texture keeps them
    // (rows bottom to top, each left to right); the bits past the last pixel are clear.
    const std::uint64_t* cutBits() const { return bits_.data(); }
    // The cut pixel that a pixel-by-pixel pass (x outer, y inner) reaches last: of greatest x, and
    // of those of greatest y; none when the stencil cuts nothing.
    std::optional<Pixel> lastCut() const { return lastCut_; }

private:
    int width_, height_;
    std::vector<std::uint64_t> bits_;
    std::size_t cutPixels_ = 0;
    std::optional<Pixel> lastCut_;
    std::uint64_t version_;
};
