#pragma once
// A checked JPEG file decoded by libjpeg-turbo into the texture it is kept in: its frame read by
// the library's own header reader and held to the size the check read, scaled down by the
// library's DCT scaling to the smallest size no smaller than the kept one, then row by row
// through a box filter to the exact size (RowScaler). The library's memory, a progressive
// picture's scans, the stop flag and the deadline are watched all along.

#include "platform/http/KeptSize.h"
#include "platform/http/PictureDecoder.h"

namespace platform {

class JpegPictureDecoder {
public:
    static std::shared_ptr<engine::Texture> decode(std::span<const unsigned char> bytes,
                                                   const PictureCheck& header, KeptSize kept,
                                                   const DecodeLimits& limits, std::string& fault);

    // Warnings of damaged data past which a picture counts as damaged.
    static constexpr int maxWarnings = 8;
};

} // namespace platform
