#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <memory>

namespace platform {
namespace {

// Its name on Linux, then on the platforms that name it plainly (Android).
constexpr const char* names[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <class F> bool find(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

std::unique_ptr<MixerLibrary> loadOnce(std::string& error) {
    void* library = nullptr;
    for (const char* name : names)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        error = std::string("cannot load SDL2_mixer: ") + SDL_GetError();
        return nullptr;
    }
    auto m = std::make_unique<MixerLibrary>();
    std::string missing;
    find(library, "Mix_OpenAudio", m->OpenAudio, missing);
    find(library, "Mix_CloseAudio", m->CloseAudio, missing);
    find(library, "Mix_Init", m->Init, missing);
    find(library, "Mix_Quit", m->Quit, missing);
    find(library, "Mix_AllocateChannels", m->AllocateChannels, missing);
    find(library, "Mix_LoadWAV_RW", m->LoadWAV_RW, missing);
    find(library, "Mix_FreeChunk", m->FreeChunk, missing);
    find(library, "Mix_PlayChannel", m->PlayChannel, missing);
    find(library, "Mix_HaltChannel", m->HaltChannel, missing);
    find(library, "Mix_Playing", m->Playing, missing);
    find(library, "Mix_Volume", m->Volume, missing);
    find(library, "Mix_MasterVolume", m->MasterVolume, missing);
    find(library, "Mix_Pause", m->Pause, missing);
    find(library, "Mix_Resume", m->Resume, missing);
    if (!missing.empty()) {
        error = "SDL2_mixer has no " + missing;
        SDL_UnloadObject(library);
        return nullptr;
    }
    return m; // the library stays loaded for the run
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static std::string fault;
    static const std::unique_ptr<MixerLibrary> mixer = loadOnce(fault);
    if (!mixer) error = fault;
    return mixer.get();
}

} // namespace platform
