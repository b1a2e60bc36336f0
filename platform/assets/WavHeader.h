#pragma once
// The length of a RIFF WAVE file, read from its "fmt " and "data" chunks without decoding the
// samples. Chunks in between (LIST, fact, ...) are skipped. A data chunk that claims more bytes
// than the file holds means the file was cut short.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct WavHeader {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double lengthSeconds = 0;

    // Nothing when the file cannot be read or is not a whole WAVE file with a format and a data
    // chunk, with the reason in `fault` when it is given.
    static std::optional<WavHeader> read(const std::filesystem::path& file, std::string* fault = nullptr);
};

} // namespace platform
