#include "platform/http/PictureCheck.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t be16(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}

std::optional<PictureCheck> refuse(std::string& fault, std::string why) {
    fault = std::move(why);
    return std::nullopt;
}

// Signature, then IHDR first: its length (13), its type, then width and height.
std::optional<PictureCheck> readPng(std::span<const unsigned char> b, std::string& fault) {
    if (b.size() < 8 + 8 + 13 || be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return refuse(fault, "a PNG picture without its IHDR header");
    PictureCheck c;
    c.format = PictureCheck::Format::Png;
    const std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
    // Kept within int; anything that large is refused by its size right after.
    c.width = static_cast<int>(w > 0x7fffffffu ? 0x7fffffffu : w);
    c.height = static_cast<int>(h > 0x7fffffffu ? 0x7fffffffu : h);
    return c;
}

// The frame markers SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool isFrameMarker(unsigned char m) {
    return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

// What may follow 0xFF between segments: TEM and C0..FE but a second SOI. 00 (a stuffed byte, in
// pixel data only) and the reserved 02..BF are no marker: a decoder would skip them in search of
// the next one and read segments this walk never sees, a frame among them.
bool isMarkerBetweenSegments(unsigned char m) {
    return m == 0x01 || (m >= 0xc0 && m != 0xd8);
}

// Segments from SOI on, each 0xFF, a marker and (for most) a 16-bit length that counts itself,
// up to the frame header: precision, height, width. Pixel data (after SOS) means no frame came.
std::optional<PictureCheck> readJpeg(std::span<const unsigned char> b, std::string& fault) {
    std::size_t at = 2;
    for (;;) {
        if (at < b.size() && b[at] != 0xff) return refuse(fault, "a JPEG picture whose segments are damaged");
        while (at < b.size() && b[at] == 0xff)
            ++at; // fill bytes
        if (at >= b.size()) break;
        const unsigned char marker = b[at++];
        if (!isMarkerBetweenSegments(marker))
            return refuse(fault, "a JPEG picture whose segments are damaged");
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue; // no length
        if (marker == 0xd9 || marker == 0xda) break;                        // end, or pixels
        if (at + 2 > b.size()) break;
        const std::size_t length = be16(&b[at]);
        if (length < 2) return refuse(fault, "a JPEG picture whose segments are damaged");
        if (isFrameMarker(marker)) {
            if (length < 2 + 5 || at + 7 > b.size()) break;
            PictureCheck c;
            c.format = PictureCheck::Format::Jpeg;
            c.height = static_cast<int>(be16(&b[at + 3]));
            c.width = static_cast<int>(be16(&b[at + 5]));
            return c;
        }
        at += length;
    }
    return refuse(fault, "a JPEG picture without a frame header");
}

} // namespace

std::optional<PictureCheck> PictureCheck::read(std::span<const unsigned char> bytes, int maxSide,
                                               std::string& fault) {
    std::optional<PictureCheck> found;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0)
        found = readPng(bytes, fault);
    else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        found = readJpeg(bytes, fault);
    else
        return refuse(fault, "not a PNG or JPEG picture");
    if (!found) return found;
    if (found->width == 0 || found->height == 0)
        return refuse(fault, "a picture of " + std::to_string(found->width) + " x " +
                                 std::to_string(found->height) + " pixels");
    if (found->width > maxSide || found->height > maxSide)
        return refuse(fault, "a picture of " + std::to_string(found->width) + " x " +
                                 std::to_string(found->height) + " pixels, more than " +
                                 std::to_string(maxSide) + " a side");
    return found;
}

} // namespace platform
