#pragma once
// The format and length of a RIFF WAVE file, as SDL's own WAV loader reads it (it needs no audio
// device). A file that holds fewer samples than its data chunk says was cut short and is refused.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double lengthSeconds = 0;

    // Nothing when the file cannot be read or is not a whole WAVE file with a format and a data
    // chunk, with the reason in `fault` when it is given.
    static std::optional<WavInfo> read(const std::filesystem::path& file, std::string* fault = nullptr);
};

} // namespace platform
