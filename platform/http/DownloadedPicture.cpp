/*
 * Reads the header before decoding, so a file it refuses never reaches the decoder; either step
 * leaves its reason in the same fault string.
 */
#include "platform/http/DownloadedPicture.h"

#include "platform/http/PictureCheck.h"
#include "platform/http/PictureDecoder.h"

#include <chrono>

namespace platform {

std::shared_ptr<engine::Texture>
DownloadedPicture::decode(std::span<const unsigned char> bytes, const PictureRequest& request,
                          const HttpLimits& limits, const std::atomic<bool>* stop, std::string& fault) {
    const auto header = PictureCheck::read(bytes, limits.maxPictureSide, fault);
    if (!header) return nullptr;
    DecodeLimits decodeLimits;
    decodeLimits.fit = request.fit();
    decodeLimits.stop = stop;
    // The time allowed starts here, after the download: by default the deadline is 2 seconds from
    // now.
    decodeLimits.deadline = std::chrono::steady_clock::now() + limits.decodeTime;
    auto texture = PictureDecoder::decode(bytes, *header, decodeLimits, fault);
    if (texture) texture->name = request.url();
    return texture;
}

} // namespace platform
