#pragma once
// A checked PNG file decoded by libpng row by row into the texture it is kept in, each row scaled
// down as it comes (RowScaler). An interlaced PNG comes in passes over the whole picture, so it
// is decoded only at its own size, straight into the texture; one larger than its kept size is
// refused rather than held at full size.

#include "platform/http/KeptSize.h"
#include "platform/http/PictureDecoder.h"

namespace platform {

class PngPictureDecoder {
public:
    static std::shared_ptr<engine::Texture> decode(std::span<const unsigned char> bytes,
                                                   const PictureCheck& header, KeptSize kept,
                                                   const DecodeLimits& limits, std::string& fault);
};

} // namespace platform
