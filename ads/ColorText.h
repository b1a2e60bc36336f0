#pragma once
// A colour as the cross-promotion feed writes it: six or eight hexadecimal digits, red, green,
// blue and an optional alpha, letters in either case, with any "0x" and "#" ignored
// ("#FF8800", "0xff8800cc").

#include "base/Texture.h"

#include <optional>
#include <string_view>

class ColorText {
public:
    // Alpha is the fourth pair only when exactly eight characters are left (else 255, and what
    // follows the sixth is ignored). Nothing for fewer than six, or a pair that is not hexadecimal.
    static std::optional<engine::Rgba8> hexToColor(std::string_view text);
};
