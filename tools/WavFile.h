#pragma once
// Writes 16-bit PCM mono RIFF WAVE files.

#include <filesystem>
#include <vector>

class WavFile {
public:
    // Samples from -1 to 1, clipped beyond; false if the file could not be written.
    static bool write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);
};
