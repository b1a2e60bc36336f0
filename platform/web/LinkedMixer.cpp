// The page's SDL2_mixer: linked into the module (a page loads no shared library), so the table of
// its functions is filled from the linked ones. Only WAV is built in: the game's sounds are WAV.

#include "platform/sdl/MixerLibrary.h"

namespace platform {

const MixerLibrary* MixerLibrary::load(std::string&) {
    static const MixerLibrary linked = [] {
        MixerLibrary m;
        m.OpenAudio = &::Mix_OpenAudio;
        m.CloseAudio = &::Mix_CloseAudio;
        m.Init = &::Mix_Init;
        m.Quit = &::Mix_Quit;
        m.AllocateChannels = &::Mix_AllocateChannels;
        m.LoadWAV_RW = &::Mix_LoadWAV_RW;
        m.FreeChunk = &::Mix_FreeChunk;
        m.PlayChannel = &::Mix_PlayChannel;
        m.HaltChannel = &::Mix_HaltChannel;
        m.Playing = &::Mix_Playing;
        m.Volume = &::Mix_Volume;
        m.MasterVolume = &::Mix_MasterVolume;
        m.Pause = &::Mix_Pause;
        m.Resume = &::Mix_Resume;
        return m;
    }();
    return &linked;
}

} // namespace platform
