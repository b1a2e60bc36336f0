#pragma once
// The SDL copies of the engine's textures for one SDL_Renderer. A texture is uploaded the first
// time it is drawn and again whenever its version() has moved on (the mask pass applies new
// pixels); a copy whose engine texture is gone is dropped at the next sweep(). Engine rows run
// bottom to top, SDL's top to bottom, so rows are flipped on upload: a sprite's rectangle
// (x, y from the bottom) is SDL rectangle (x, height - y - h). A dropped copy is kept as a spare
// (a few) and serves the next texture of its size, as a level's masked layers come and go.

#include "base/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL copy, up to date; null when SDL cannot make one (logged once per texture).
    SDL_Texture* get(const std::shared_ptr<engine::Texture>& texture);
    // Drops the copies of engine textures that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; } // since construction

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        bool failed = false;
    };
    struct Spare {
        SDL_Texture* texture;
        int w, h;
    };
    bool upload(const engine::Texture& source, Entry& entry);
    void keepSpare(SDL_Texture* texture);
    SDL_Texture* takeSpare(int w, int h);
    static constexpr std::size_t maxSpares = 8;

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
    std::vector<Spare> spares_;
    std::vector<engine::Rgba8> flipped_; // scratch rows for an upload
    std::uint64_t uploads_ = 0;
};

} // namespace platform
