#include "platform/sdl/SdlFontSet.h"

#include "base/Log.h"

#include <algorithm>

namespace platform {

SdlFontSet::SdlFontSet(std::filesystem::path file) : file_(std::move(file)) {
    // Counted: each TTF_Init is paired with the TTF_Quit below.
    initialised_ = TTF_Init() == 0;
    if (!initialised_) {
        failed_ = true;
        engine::log::info("text: SDL2_ttf does not start: ", TTF_GetError());
    }
}

SdlFontSet::~SdlFontSet() {
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

TTF_Font* SdlFontSet::at(int pixelSize) {
    if (failed_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // Point sizes are at 72 dots per inch: one point is one pixel.
    TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
    if (!font) {
        failed_ = true;
        engine::log::info("text: cannot open the font ", file_.string(), ": ", TTF_GetError(),
                          "; texts are not drawn");
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[pixelSize] = font;
    return font;
}

} // namespace platform
