/*
 * Takes a picture whose header has been checked, works out the size it is kept at, and passes it
 * to the decoder for its format. Limits that need no decoding are tested first, and running out of
 * memory becomes an ordinary fault with a null result.
 */
#include "platform/http/PictureDecoder.h"

#include "platform/http/DecodeWatch.h"
#include "platform/http/JpegPictureDecoder.h"
#include "platform/http/KeptSize.h"
#include "platform/http/PngPictureDecoder.h"

#include <new>

namespace platform {

std::shared_ptr<engine::Texture> PictureDecoder::decode(std::span<const unsigned char> bytes,
                                                        const PictureCheck& header,
                                                        const DecodeLimits& limits, std::string& fault) {
    try {
        const KeptSize kept = KeptSize::of(header.width, header.height, limits.fit);
        // Four bytes a pixel: 1000 x 500 takes 2,000,000 bytes. Testing here refuses the picture
        // before its texture is allocated.
        if (kept.bytes() > limits.fit.maxBytes) {
            fault = "a picture kept at " + std::to_string(kept.width) + " x " + std::to_string(kept.height) +
                    " pixels takes " + std::to_string(kept.bytes()) + " bytes, more than its " +
                    std::to_string(limits.fit.maxBytes);
            return nullptr;
        }
        if (const char* why = DecodeWatch(limits).interruption()) {
            fault = why;
            return nullptr;
        }
        // Only the decoder of the format the first bytes named.
        if (header.format == PictureCheck::Format::Png)
            return PngPictureDecoder::decode(bytes, header, kept, limits, fault);
        return JpegPictureDecoder::decode(bytes, header, kept, limits, fault);
    } catch (const std::bad_alloc&) {
        // Also catches what the format decoders throw, once their own locals have been unwound.
        fault = "not enough memory to decode the picture";
        return nullptr;
    }
}

} // namespace platform
