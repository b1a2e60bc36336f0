#pragma once
// A checked PNG or JPEG file decoded by SDL2_image into an RGBA8 texture, on whichever thread
// downloaded it.

#include "platform/http/PictureCheck.h"

#include "base/Texture.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

class PictureDecoder {
public:
    // Nothing when the file does not decode to the picture its header announced, with the reason
    // in `fault`.
    static std::shared_ptr<engine::Texture> decode(std::span<const unsigned char> bytes,
                                                   const PictureCheck& header, std::string& fault);
    // To be called by a thread not made by SDL that decoded, before it ends: SDL keeps its error
    // text per thread and frees it only for its own threads.
    static void endThread();
};

} // namespace platform
