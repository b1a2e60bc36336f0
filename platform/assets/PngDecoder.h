#pragma once
// A PNG file decoded by libpng straight into a texture's pixel buffer, rows bottom to top as
// textures hold them: one decode, no copy, whatever the file's colour type and depth.

#include "base/Texture.h"

#include <filesystem>
#include <string>

namespace platform {

class PngDecoder {
public:
    // Writes width x height pixels to `out`. False with the reason in `fault` when the file cannot
    // be read or decoded, or holds a picture of another size.
    static bool decodeFile(const std::filesystem::path& file, int width, int height, engine::Rgba8* out,
                           std::string& fault);
};

} // namespace platform
