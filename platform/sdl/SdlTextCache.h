#pragma once
// Pictures of texts for one SDL_Renderer, rendered white with anti-aliased edges and drawn in any
// colour through colour and alpha modulation, so one picture serves every tint and fade. A
// picture is made once per (text, size, wrap width) and dropped when no frame has drawn it for a
// second's worth of frames. Sizes above 24 pixels are rendered at the nearest multiple of 4 and
// scaled the rest of the way, so a text that grows and shrinks in an animation does not open a
// font and render a picture for every pixel size it passes through.

#include "platform/sdl/SdlFontSet.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace platform {

class SdlTextCache {
public:
    static constexpr std::uint64_t keepFrames = 60;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // pixels, as rendered
        int renderedSize = 0;      // the font size it was rendered at
    };

    SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The text at about `pixelSize`, broken into centred lines no wider than `wrapWidth` pixels
    // (at that size; 0: one line). Null for an empty text or when it cannot be rendered.
    const Picture* get(const std::string& text, int pixelSize, int wrapWidth);
    // Ends a frame: pictures unused for keepFrames frames go.
    void endFrame();

    static int renderSizeFor(int pixelSize);
    std::size_t size() const { return pictures_.size(); }

private:
    struct Entry {
        Picture picture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;

    SDL_Renderer* renderer_;
    SdlFontSet& fonts_;
    std::map<Key, Entry> pictures_;
    std::uint64_t frame_ = 0;
};

} // namespace platform
