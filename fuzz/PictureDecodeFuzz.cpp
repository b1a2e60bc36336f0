// A downloaded picture decoded whatever a server sends: checked first, as the client does, then
// decoded at a small fit within small limits. A picture comes at its kept size, or a reason does.

#include "FuzzTarget.h"
#include "platform/http/KeptSize.h"
#include "platform/http/PictureCheck.h"
#include "platform/http/PictureDecoder.h"

#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    std::string fault;
    const auto header = platform::PictureCheck::read(bytes, 1024, fault);
    if (!header) return 0;
    platform::DecodeLimits limits;
    limits.fit = {64, 64, 64 * 64 * 4};
    limits.maxScans = 50;
    limits.maxDecoderMemory = 8 << 20;
    const auto texture = platform::PictureDecoder::decode(bytes, *header, limits, fault);
    if (!texture) {
        if (fault.empty()) std::abort();
        return 0;
    }
    const auto kept = platform::KeptSize::of(header->width, header->height, limits.fit);
    if (texture->width() != kept.width || texture->height() != kept.height || !fault.empty()) std::abort();
    return 0;
}
