#pragma once
// The length of a RIFF WAVE file, read from its "fmt " and "data" chunks without decoding the
// samples. Chunks in between (LIST, fact, ...) are skipped.

#include <filesystem>
#include <optional>

namespace platform {

struct WavHeader {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double lengthSeconds = 0;

    // Nothing when the file cannot be read or is not a WAVE file with a format and a data chunk.
    static std::optional<WavHeader> read(const std::filesystem::path& file);
};

} // namespace platform
