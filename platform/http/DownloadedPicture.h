#pragma once
// A downloaded picture file made into the texture its request keeps, the same way whichever
// client fetched it: PNG or JPEG told by its first bytes and its size read from its header
// (PictureCheck), then decoded to the request's fit (PictureDecoder) within the limits' time,
// looking at the stop flag as it goes.

#include "platform/PictureRequest.h"
#include "platform/http/HttpLimits.h"

#include "base/Texture.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>

namespace platform {

class DownloadedPicture {
public:
    // Nothing, with the reason in `fault`, when the bytes are no picture the game takes or break
    // a limit. The texture is named by the request's address.
    static std::shared_ptr<engine::Texture> decode(std::span<const unsigned char> bytes,
                                                   const PictureRequest& request, const HttpLimits& limits,
                                                   const std::atomic<bool>* stop, std::string& fault);
};

} // namespace platform
