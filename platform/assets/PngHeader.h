#pragma once
// What a PNG file says about itself, read from its signature, its IHDR chunk and its IEND chunk
// at the very end, without decoding a pixel: enough to tell a picture from a file that is not
// one, or was cut short, at start-up.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;

    // Nothing when the file is not such a picture, with the reason in `fault` when it is given
    // ("not a PNG picture (no PNG signature)", "cut short (no IEND chunk at its end)").
    static std::optional<PngHeader> read(const std::filesystem::path& file, std::string* fault = nullptr);
};

} // namespace platform
