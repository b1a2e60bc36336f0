#include "core/StencilMask.h"

#include <map>
#include <mutex>

StencilMask::StencilMask(const engine::Texture& stencil)
    : width_(stencil.width()), height_(stencil.height()), version_(stencil.version()) {
    const auto w = static_cast<std::size_t>(width_);
    bits_.assign((w * static_cast<std::size_t>(height_) + 63) / 64, 0);
    const engine::Rgba8* px = stencil.data();
    for (int y = 0; y < height_; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * w;
        int lastInRow = -1;
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = rowStart + x;
            const bool cuts = px[i].a == 255;
            bits_[i / 64] |= std::uint64_t{cuts} << (i % 64);
            cutPixels_ += cuts;
            if (cuts) lastInRow = static_cast<int>(x);
        }
        // Rows come upwards: at the same x, a later row's cut comes later in the pass.
        if (lastInRow >= 0 && (!lastCut_ || lastInRow >= lastCut_->x)) lastCut_ = Pixel{lastInRow, y};
    }
}

namespace {
struct Entry {
    std::weak_ptr<engine::Texture> texture;
    std::shared_ptr<const StencilMask> mask;
};
} // namespace

std::shared_ptr<const StencilMask> StencilMask::of(const std::shared_ptr<engine::Texture>& stencil) {
    if (!stencil) return nullptr;
    static std::mutex mutex;
    static std::map<const engine::Texture*, Entry> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(stencil.get());
    // The same address may belong to a new texture once the old one is gone, or the pixels may
    // have been rewritten: both make a fresh preparation.
    if (it != cache.end() && it->second.texture.lock() == stencil &&
        it->second.mask->version_ == stencil->version())
        return it->second.mask;
    // The weak references do not keep textures alive, so dead entries are swept once the map has
    // grown; entries of live textures stay, whatever their number.
    if (cache.size() > 256) std::erase_if(cache, [](auto& e) { return e.second.texture.expired(); });
    auto mask = std::make_shared<const StencilMask>(*stencil);
    cache[stencil.get()] = {stencil, mask};
    return mask;
}
