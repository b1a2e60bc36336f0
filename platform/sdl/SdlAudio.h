#pragma once
// Sound through SDL2_mixer (MixerLibrary: loaded as the device opens). Each voice plays its clip on a mixer
// channel of its own (looping or once) and every one-shot on another free channel, so one-shots layer over
// the clip and over each other; a voice's volume applies to all of them. A clip's file is decoded the first
// time it plays and kept for the rest of the run.
//
// With no sound device, or once the device is lost, the game goes on in silence: voices keep
// their state, nothing is heard, and one log line says why.
//
// The device may be opened later than the audio is made (open()), so that a start shows its
// first picture before it waits on the sound system (which takes a tenth of a second and more,
// most of all when there is no device). Until then every voice keeps the clip it was last told
// to play, and the clips still wanted start when the device opens; one-shots asked for before
// are not heard.

#include "engine/ports/AudioOutput.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

struct MixerLibrary;

class SdlAudio : public engine::AudioOutput {
public:
    // Where the sound file of a clip (by its name) is; an empty path when there is none.
    using ClipFiles = std::function<std::filesystem::path(const std::string& clipName)>;

    // `openNow` false: the device waits for open().
    explicit SdlAudio(ClipFiles files, bool openNow = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device, once; the clips the voices were told to play start on it.
    void open();
    // A device is open and sounding.
    bool available() const { return available_; }
    // Takes in one event of SDL's queue: the loss of the device.
    void handle(const SDL_Event& event);
    // Holds every channel where it is (the game is in the background) and lets them go on.
    void setPaused(bool paused);

    engine::VoiceId createVoice() override;
    void destroyVoice(engine::VoiceId voice) override;
    void play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void stop(engine::VoiceId voice) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    void playOneShot(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip,
                     float volumeScale = 1) override;
    void setListening(bool on) override;

    // What a voice sounds now: the mixer channels still playing for it, its clip's first.
    std::vector<int> channelsOf(engine::VoiceId voice) const;
    // How many sound files have been decoded so far.
    int decodes() const { return decodes_; }

private:
    struct OneShot {
        int channel = -1;
        float scale = 1;
    };
    struct Voice {
        float volume = 1;
        int channel = -1; // the clip's, -1 when it plays none
        std::vector<OneShot> oneShots;
        // What it was last told to play while no device was open yet.
        std::shared_ptr<const engine::AudioClip> wanted;
        bool wantedLoop = false;
    };

    Mix_Chunk* chunkFor(const engine::AudioClip& clip);
    // Starts the chunk on a free channel at the volume, owned by the voice; -1 when none is free.
    int start(engine::VoiceId owner, Mix_Chunk* chunk, bool loop, float volume);
    int freeChannel();
    bool owns(engine::VoiceId voice, int channel) const;
    void halt(engine::VoiceId voice, int channel);
    void lose(const char* why);

    ClipFiles files_;
    const MixerLibrary* mix_ = nullptr; // loaded as the device opens
    bool opened_ = false;               // open() has run
    bool listening_ = true;             // as setListening() last said
    bool available_ = false;
    std::map<std::string, Mix_Chunk*> chunks_; // null: the file could not be decoded
    std::map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> owners_; // by channel: the voice that last started something on it
    engine::VoiceId nextId_ = 1;
    int decodes_ = 0;
};

} // namespace platform
