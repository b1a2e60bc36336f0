/*
 * Fills a table of function pointers from the SDL2_mixer library found at run time. load goes
 * through loadOnce, which is given loadMixerLibrary to open the library and look up the functions
 * by their exported names.
 */
#include "platform/sdl/MixerLibrary.h"

#include "base/SharedLibrary.h"

#include <memory>

namespace platform {
namespace {

std::unique_ptr<MixerLibrary> loadMixerLibrary(std::string& error) {
    // Its name on Linux, then on the platforms that name it plainly (Android).
    auto library = engine::SharedLibrary::open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, error);
    if (!library) {
        error = "cannot load SDL2_mixer: " + error;
        return nullptr;
    }
    auto m = std::make_unique<MixerLibrary>();
    library->find("Mix_OpenAudio", m->OpenAudio);
    library->find("Mix_CloseAudio", m->CloseAudio);
    library->find("Mix_Init", m->Init);
    library->find("Mix_Quit", m->Quit);
    library->find("Mix_AllocateChannels", m->AllocateChannels);
    library->find("Mix_LoadWAV_RW", m->LoadWAV_RW);
    library->find("Mix_FreeChunk", m->FreeChunk);
    library->find("Mix_PlayChannel", m->PlayChannel);
    library->find("Mix_HaltChannel", m->HaltChannel);
    library->find("Mix_Playing", m->Playing);
    library->find("Mix_Volume", m->Volume);
    library->find("Mix_MasterVolume", m->MasterVolume);
    library->find("Mix_Pause", m->Pause);
    library->find("Mix_Resume", m->Resume);
    // The lookups are judged together here, not one by one: a single missing function discards the
    // whole table, so a caller that gets a table need not test its pointers, and the error names
    // what was not found.
    if (!library->missing().empty()) {
        error = "SDL2_mixer has no " + library->missing();
        return nullptr;
    }
    return m;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    return engine::loadOnce(loadMixerLibrary, error);
}

} // namespace platform
