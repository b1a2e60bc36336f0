/*
 * Scans a stencil's alpha once into per-row runs of fully opaque pixels, and shares the result
 * through a cache keyed by texture address. A mutex guards the cache for the whole lookup and
 * preparation, so two threads cannot prepare the same stencil twice.
 */
#include "core/StencilMask.h"

#include <map>
#include <mutex>

StencilMask::StencilMask(const engine::Texture& stencil)
    : width_(stencil.width()), height_(stencil.height()), version_(stencil.version()) {
    rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
    const engine::Rgba8* px = stencil.data();
    for (int y = 0; y < height_; ++y) {
        rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const engine::Rgba8* row = px + static_cast<std::size_t>(y) * width_;
        // Alphas 0, 255, 255, 128, 255 give the runs [1,3) and [4,5) and add 3 to the cut pixels.
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[x].a != 255)
                ++x;
            int begin = x;
            while (x < width_ && row[x].a == 255)
                ++x;
            // The skip may reach the row's end without finding an opaque pixel; no empty run is
            // stored then.
            if (x > begin) {
                runs_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(x)});
                cutPixels_ += static_cast<std::size_t>(x - begin);
            }
        }
    }
    // The extra last offset lets rowEnd of the final row work like that of the others.
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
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
