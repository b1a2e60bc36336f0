#include "platform/assets/WavInfo.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

std::optional<WavInfo> refuseWav(std::string* fault, std::string why) {
    if (fault) *fault = std::move(why);
    return std::nullopt;
}

// What SDL's loader would say of any file; ours tells a file of another kind apart first.
bool looksLikeWave(const std::filesystem::path& file) {
    std::array<char, 12> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    return in.gcount() == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
           std::memcmp(head.data() + 8, "WAVE", 4) == 0;
}

} // namespace

// SDL's own loader reads the file (no audio device is needed for it); a file that ends before its
// samples do is an error, not a shorter sound.
std::optional<WavInfo> WavInfo::read(const std::filesystem::path& file, std::string* fault) {
    if (!std::ifstream(file, std::ios::binary)) return refuseWav(fault, "cannot read the file");
    if (!looksLikeWave(file)) return refuseWav(fault, "not a WAVE sound (no RIFF WAVE header)");
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &samples, &bytes))
        return refuseWav(fault, std::string("cut short or damaged (") + SDL_GetError() + ")");
    SDL_FreeWAV(samples);
    WavInfo out;
    out.channels = format.channels;
    out.sampleRate = format.freq;
    out.bitsPerSample = SDL_AUDIO_BITSIZE(format.format);
    const double frameBytes = double(out.channels) * out.bitsPerSample / 8;
    if (out.channels <= 0 || out.sampleRate <= 0 || frameBytes <= 0)
        return refuseWav(fault, "damaged (its format has no channels or sample rate)");
    out.lengthSeconds = double(bytes) / frameBytes / out.sampleRate;
    return out;
}

} // namespace platform
