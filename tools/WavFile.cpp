/*
 * Writes a 44-byte header and then the samples, all through two helpers that put the low byte
 * first, whatever the byte order of the machine. Stream errors are not checked along the way: they
 * stick to the stream and are reported once at the end.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

bool WavFile::write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    constexpr std::uint16_t channels = 1, bits = 16, blockAlign = channels * bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);
    out.write("RIFF", 4);
    // Counts everything after these first 8 bytes: 3 samples make 6 data bytes and a size of 42.
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the value within 16 bits; 0.5 becomes 16384 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) std::fprintf(stderr, "make_assets: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}
