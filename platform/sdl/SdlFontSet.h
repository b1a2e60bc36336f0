#pragma once
// The game's one typeface, DejaVu Sans Bold (Debian's fonts-dejavu-core), opened through SDL2_ttf
// at each pixel size asked for and kept open. Holding a font set keeps SDL2_ttf initialised.

#include <SDL_ttf.h>

#include <filesystem>
#include <map>

namespace platform {

class SdlFontSet {
public:
    static constexpr const char* defaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit SdlFontSet(std::filesystem::path file = defaultFile);
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    // The face at this size in pixels (one em), centred lines when wrapped; null when the font
    // file cannot be read (logged once).
    TTF_Font* at(int pixelSize);

private:
    std::filesystem::path file_;
    bool initialised_ = false;
    bool failed_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace platform
