#pragma once
// A checked PNG or JPEG file decoded into an RGBA8 texture, on whichever thread downloaded it,
// scaled down to its fit as it decodes, within limits of its own: the decoder's memory, a JPEG's
// scans, a time budget, and a stop flag it looks at as it goes so that a quit never waits for it.

#include "platform/PictureRequest.h"
#include "platform/http/PictureCheck.h"

#include "base/Texture.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace platform {

struct DecodeLimits {
    PictureFit fit;
    const std::atomic<bool>* stop = nullptr; // set: the decode ends at once ("cancelled")
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    int maxScans = 300;                       // of a progressive JPEG
    std::size_t maxDecoderMemory = 64u << 20; // what the decoder itself may allocate, in bytes
};

class PictureDecoder {
public:
    // Nothing when the file does not decode to the picture its header announced, or breaks a
    // limit, with the reason in `fault`.
    static std::shared_ptr<engine::Texture> decode(std::span<const unsigned char> bytes,
                                                   const PictureCheck& header, const DecodeLimits& limits,
                                                   std::string& fault);
};

} // namespace platform
