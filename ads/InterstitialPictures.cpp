/*
 * Keeps one sprite per address within a byte budget. keep returns a sprite already held, or checks
 * the texture's cost and stores a new one; a refusal returns null with its reason in refused.
 */
#include "ads/InterstitialPictures.h"

#include "base/Texture.h"

#include <new>

std::shared_ptr<engine::Sprite> InterstitialPictures::find(const std::string& address) const {
    const auto found = byAddress_.find(address);
    return found == byAddress_.end() ? nullptr : found->second;
}

std::size_t InterstitialPictures::bytesOf(const engine::Texture& texture) {
    // Negative sides become 0, since a cast would turn them into huge sizes. A 200 x 100 texture
    // costs 20000 times bytesPerPixel.
    const auto side = [](int pixels) { return pixels > 0 ? static_cast<std::size_t>(pixels) : 0; };
    return side(texture.width()) * side(texture.height()) * bytesPerPixel;
}

std::shared_ptr<engine::Sprite> InterstitialPictures::keep(const std::string& address,
                                                           std::shared_ptr<engine::Texture> texture,
                                                           std::string& refused) {
    if (auto kept = find(address)) return kept;
    if (!texture) {
        refused = "no picture came";
        return nullptr;
    }
    // A texture already counted under another address costs 0 bytes, so it fits even a full
    // budget.
    const bool counted = counted_.contains(texture.get());
    const std::size_t bytes = counted ? 0 : bytesOf(*texture);
    if (bytes > bytesLeft()) {
        refused = "its " + std::to_string(texture->width()) + " x " + std::to_string(texture->height()) +
                  " pixels would take " + std::to_string(bytes) + " bytes, more than the " +
                  std::to_string(bytesLeft()) + " left of the pictures' budget";
        return nullptr;
    }
    try {
        const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                                 static_cast<float>(texture->height())};
        auto sprite = engine::Sprite::create(texture, whole, {0.5f, 0.5f}, 100);
        if (!counted) counted_.insert(texture.get());
        try {
            byAddress_.emplace(address, sprite);
        } catch (const std::bad_alloc&) {
            // Undoes the insert, so a failed keep leaves the texture uncounted; keptBytes_ grows
            // only after both inserts succeed.
            if (!counted) counted_.erase(texture.get());
            throw;
        }
        keptBytes_ += bytes;
        return sprite;
    } catch (const std::bad_alloc&) {
        refused = "there is no memory to keep it";
        return nullptr;
    }
}

// All three go together, or the budget would disagree with the sprites held.
void InterstitialPictures::clear() {
    byAddress_.clear();
    counted_.clear();
    keptBytes_ = 0;
}
