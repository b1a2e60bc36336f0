#pragma once
// What a downloaded picture says about itself before it is decoded: PNG or JPEG by its first
// bytes, and its size from its header (PNG's IHDR, JPEG's frame header), so a file that would
// decode to a huge picture is refused unread. A pure function of the bytes, for fuzzing.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct PictureCheck {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // Nothing when the bytes are not a picture the game takes, with the reason in `fault`
    // ("not a PNG or JPEG picture", "a picture of 5000 x 5000 pixels, more than 4096 a side").
    static std::optional<PictureCheck> read(std::span<const unsigned char> bytes, int maxSide,
                                            std::string& fault);
};

} // namespace platform
