/*
 * Checks a PNG by its first 33 bytes and its last 12, and returns the size and pixel format it
 * declares. read() tests the signature, the IHDR chunk's shape, its checksum, its field values and
 * then the file's ending; the first test that fails gives its reason through refusePng. What lies
 * between IHDR and the ending is not looked at, so a file that passes can still fail to decode.
 */
#include "platform/assets/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// An empty IEND chunk: length 0, its type and its CRC.
constexpr unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

std::uint32_t be32(const unsigned char* p) {
    // PNG stores numbers most significant byte first: {0, 0, 1, 44} gives 256 + 44 = 300.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table, as only 17 bytes are
// summed per file.
std::uint32_t crc32(const unsigned char* data, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// The bit depths each colour type allows.
bool depthFits(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<PngHeader> refusePng(std::string* fault, const char* why) {
    if (fault) *fault = why;
    return std::nullopt;
}

} // namespace

std::optional<PngHeader> PngHeader::read(const std::filesystem::path& file, std::string* fault) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return refusePng(fault, "cannot read the file");
    // Signature, then the IHDR chunk: length, type, 13 bytes of data, CRC.
    std::array<unsigned char, 8 + 8 + 13 + 4> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        // gcount() tells how much arrived before the read failed. With 8 bytes or more the
        // signature can be compared, which tells a truncated PNG from a short file of another
        // kind.
        if (in.gcount() >= 8 && std::memcmp(head.data(), signature, 8) == 0)
            return refusePng(fault, "cut short (no whole IHDR chunk after the PNG signature)");
        return refusePng(fault, "not a PNG picture (it is too short to hold one)");
    }
    if (std::memcmp(head.data(), signature, 8) != 0)
        return refusePng(fault, "not a PNG picture (no PNG signature)");
    const unsigned char* chunk = head.data() + 8;
    if (be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return refusePng(fault, "not a PNG picture (it does not start with an IHDR chunk)");
    // The CRC covers the 4 type bytes and 13 data bytes but not the length field, so it sits 21
    // bytes into the chunk.
    if (crc32(chunk + 4, 4 + 13) != be32(chunk + 8 + 13))
        return refusePng(fault, "damaged (the IHDR chunk's CRC is wrong)");

    const unsigned char* data = chunk + 8;
    PngHeader h;
    const std::uint32_t w = be32(data), ht = be32(data + 4);
    // The upper bound also keeps the casts to int below from changing the value.
    if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu)
        return refusePng(fault, "damaged (its width or height is 0 or beyond 2^31 - 1)");
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(ht);
    h.bitDepth = data[8];
    h.colourType = data[9];
    if (!depthFits(h.colourType, h.bitDepth))
        return refusePng(fault, "damaged (its IHDR names no valid colour type and bit depth)");
    if (data[10] != 0 || data[11] != 0 || data[12] > 1)
        return refusePng(fault,
                         "damaged (its IHDR names an unknown compression, filter or interlace method)");

    // A picture cut short anywhere loses its last chunk.
    in.seekg(-static_cast<std::streamoff>(sizeof iend), std::ios::end);
    std::array<unsigned char, sizeof iend> tail{};
    // The last 12 bytes must match exactly, so a file with extra bytes after its IEND chunk is
    // refused too.
    if (!in.read(reinterpret_cast<char*>(tail.data()), tail.size()) ||
        std::memcmp(tail.data(), iend, sizeof iend) != 0)
        return refusePng(fault, "cut short or damaged (it does not end with an IEND chunk)");
    return h;
}

} // namespace platform
