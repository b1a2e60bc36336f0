#pragma once
// A mask stencil prepared for cutting: for every row, the runs of pixels whose alpha is exactly
// 255 (the only pixels a stencil cuts). Stencils never change, so each is prepared once and
// shared; a cut then touches only the pixels inside the runs.

#include "base/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

class StencilMask {
public:
    struct Run {
        std::uint32_t begin, end; // [begin, end) in pixels of one row
    };

    explicit StencilMask(const engine::Texture& stencil);

    // The prepared form of a stencil texture, made on first use and kept while the texture lives.
    static std::shared_ptr<const StencilMask> of(const std::shared_ptr<engine::Texture>& stencil);

    int width() const { return width_; }
    int height() const { return height_; }
    const Run* rowBegin(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y)]; }
    const Run* rowEnd(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]; }
    // Pixels that the stencil cuts.
    std::size_t cutPixels() const { return cutPixels_; }

private:
    int width_, height_;
    std::vector<std::uint32_t> rowStart_; // height + 1 offsets into runs_
    std::vector<Run> runs_;
    std::size_t cutPixels_ = 0;
    std::uint64_t version_;
    friend class StencilCache;
};
