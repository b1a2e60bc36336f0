/*
 * Walks the chunks of a WAVE file to work out how long it plays. After the 12-byte RIFF header,
 * each turn of the loop reads an 8-byte chunk header, then takes the format, skips the chunk or
 * finishes at the samples. The format must come first, since the length is the data size divided
 * by the format's byte rate.
 */
#include "platform/assets/WavHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::optional<WavHeader> refuse(std::string* fault, const char* why) {
    if (fault) *fault = why;
    return std::nullopt;
}

} // namespace

std::optional<WavHeader> WavHeader::read(const std::filesystem::path& file, std::string* fault) {
    // Opened at the end so that tellg() gives the file size, which the data chunk is checked
    // against later.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return refuse(fault, "cannot read the file");
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return refuse(fault, "not a WAVE sound (no RIFF WAVE header)");

    WavHeader header;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::uint32_t size = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return refuse(fault, "damaged (its \"fmt \" chunk is too short)");
            header.channels = le16(fmt.data() + 2);
            header.sampleRate = static_cast<int>(le32(fmt.data() + 4));
            byteRate = le32(fmt.data() + 8);
            header.bitsPerSample = le16(fmt.data() + 14);
            haveFormat = true;
            // Skips what is left of the chunk plus its padding byte: a size of 18 leaves 2 bytes,
            // and 17 leaves 1 and a pad.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) return refuse(fault, "damaged (no \"fmt \" chunk before its samples)");
            if (byteRate == 0 || header.channels == 0 || header.sampleRate == 0)
                return refuse(fault, "damaged (its format has no channels, sample rate or byte rate)");
            // The position is now at the first sample. With samples from byte 44 and a size of
            // 1000, a file of 1044 bytes passes and one of 1043 is refused.
            if (static_cast<std::streamoff>(in.tellg()) + static_cast<std::streamoff>(size) > fileSize)
                return refuse(fault, "cut short (it holds fewer samples than its data chunk says)");
            // 88200 bytes at 176400 bytes a second give 0.5; the cast prevents integer division.
            header.lengthSeconds = static_cast<double>(size) / byteRate;
            return header;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur); // chunks are padded to even sizes
        }
    }
    return refuse(fault, haveFormat ? "cut short (no \"data\" chunk)" : "damaged (no \"fmt \" chunk)");
}

} // namespace platform
