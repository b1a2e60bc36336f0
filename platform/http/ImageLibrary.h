#pragma once
// SDL2_image, loaded as the first downloaded picture is decoded rather than linked into the game:
// it and the decoders under it (JPEG, TIFF, WebP and their own libraries) would otherwise load
// before main(), and slow the window's opening besides, for a start that decodes its own pictures
// with libpng. The functions are SDL2_image's own, as its header declares them.

#include <SDL_image.h>

#include <string>

namespace platform {

struct ImageLibrary {
    // The library, loaded and set up on the first call (from any thread) and kept for the run;
    // null with the reason in `error` when it cannot be.
    static const ImageLibrary* load(std::string& error);

    decltype(&::IMG_LoadTyped_RW) LoadTyped_RW = nullptr;
};

} // namespace platform
