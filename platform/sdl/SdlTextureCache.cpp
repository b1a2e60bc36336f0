/*
 * Hands out SDL copies of engine textures, found by the source's address. get() checks that an
 * entry still belongs to the living texture, then has upload() fill it when there is no copy or
 * its version differs. Copies that lost their source, noticed by get() or sweep(), go through
 * keepSpare() into a small pool, which upload() tries before creating anything.
 */
#include "platform/sdl/SdlTextureCache.h"

#include "base/Log.h"

#include <cstring>

namespace platform {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (const Spare& s : spares_)
        SDL_DestroyTexture(s.texture);
}

// Takes the texture over: it joins the pool or is destroyed here, so the caller must forget its
// pointer.
void SdlTextureCache::keepSpare(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (spares_.size() >= maxSpares || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    spares_.push_back({texture, w, h});
}

// Only an exact size fits, and the caller owns the result. Its old pixels remain until upload()
// overwrites the whole of it.
SDL_Texture* SdlTextureCache::takeSpare(int w, int h) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
        if (it->w == w && it->h == h) {
            SDL_Texture* t = it->texture;
            spares_.erase(it);
            return t;
        }
    return nullptr;
}

SDL_Texture* SdlTextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& entry = entries_[texture.get()];
    // A dead texture's address may come back for a new one: its copy is not this texture's.
    if (entry.source.lock() != texture) {
        if (entry.texture) keepSpare(entry.texture);
        entry = Entry{texture, nullptr, 0, false};
    }
    // A failure stays with the entry, so a hopeless texture is not tried and logged again on every
    // frame.
    if (entry.failed) return nullptr;
    if (!entry.texture || entry.version != texture->version()) {
        if (!upload(*texture, entry)) {
            entry.failed = true;
            engine::log::info("renderer: cannot upload texture '", texture->name, "': ", SDL_GetError());
            return nullptr;
        }
    }
    return entry.texture;
}

bool SdlTextureCache::upload(const engine::Texture& source, Entry& entry) {
    const int w = source.width(), h = source.height();
    if (!entry.texture) entry.texture = takeSpare(w, h);
    if (!entry.texture) {
        // Bytes R, G, B, A in memory, as engine::Rgba8 holds them.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    const std::size_t row = static_cast<std::size_t>(w);
    flipped_.resize(row * static_cast<std::size_t>(h));
    // With h = 4, source row 0 lands in row 3 and row 3 in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<void*>(flipped_.data() + static_cast<std::size_t>(h - 1 - y) * row),
                    source.data() + static_cast<std::size_t>(y) * row, row * sizeof(engine::Rgba8));
    if (SDL_UpdateTexture(entry.texture, nullptr, flipped_.data(),
                          w * static_cast<int>(sizeof(engine::Rgba8))) != 0)
        return false;
    // Recorded only once the pixels are in, so the version always describes what the copy holds.
    entry.version = source.version();
    ++uploads_;
    return true;
}

void SdlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) keepSpare(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
