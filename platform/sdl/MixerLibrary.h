#pragma once
// SDL2_mixer, loaded while the game runs (SDL_LoadObject) rather than linked into it: a start
// does not load the mixer and the dozen codec libraries under it before its first frame, after
// which the sound device opens. The functions are SDL2_mixer's own, as its header declares them.

#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    // The library, loaded on the first call and kept for the run; null with the reason in
    // `error` when it cannot be loaded.
    static const MixerLibrary* load(std::string& error);

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
};

} // namespace platform
