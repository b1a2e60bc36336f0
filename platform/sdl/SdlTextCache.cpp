/*
 * Keeps rendered texts as SDL textures in a map. get() rounds the font size, scales the wrap width
 * to match and either returns the stored picture, marking it as used in this frame, or renders and
 * stores a new one. endFrame() advances the frame counter that those marks are measured against
 * and drops old pictures.
 */
#include "platform/sdl/SdlTextCache.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : pictures_)
        SDL_DestroyTexture(entry.picture.texture);
}

int SdlTextCache::renderSizeFor(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (pixelSize <= 24) return pixelSize;
    // Adding 2 before the whole-number division rounds to the nearest multiple, halves upwards: 25
    // gives 24, 26 gives 28.
    return (pixelSize + 2) / 4 * 4;
}

const SdlTextCache::Picture* SdlTextCache::get(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const int size = renderSizeFor(pixelSize);
    // The wrap width at the size the picture is rendered at.
    const int wrap =
        wrapWidth > 0
            ? std::max(1, static_cast<int>(std::lround(static_cast<double>(wrapWidth) * size / pixelSize)))
            : 0;
    // Keyed by the rounded values, so nearby sizes can share a picture; a wrap of 300 at size 30
    // is stored as 320 at 32.
    const Key key{text, size, wrap};
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.picture;
    }
    TTF_Font* font = fonts_.at(size);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                 : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) {
        engine::log::info("text: cannot render '", text, "': ", TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Picture picture{texture, surface->w, surface->h, size};
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::log::info("text: cannot make a texture for '", text, "': ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto [it, added] = pictures_.emplace(key, Entry{picture, frame_});
    // Map entries do not move when others are added, so the pointer holds until endFrame() erases
    // this one.
    return &it->second.picture;
}

void SdlTextCache::endFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture last used in frame 10 survives while the counter is at 70 and goes at 71.
        if (frame_ - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
