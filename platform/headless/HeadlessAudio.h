#pragma once
// Audio with no device: it keeps each voice's state (clip, looping, playing, volume) and a record
// of the clips started lately (the last `kept`, so a long run holds no more than a short one), so
// tests can hear what the game would have played. Nothing ever ends by itself: a clip played once
// stays "playing" until it is stopped or replaced.

#include "base/RecentList.h"
#include "engine/ports/AudioOutput.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class HeadlessAudio : public engine::AudioOutput {
public:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        bool looping = false;
        bool playing = false;
        float volume = 1;
    };
    // One clip started: by play() or as a one-shot.
    struct Played {
        engine::VoiceId voice = 0;
        std::string clip;
        bool oneShot = false;
        bool looping = false;
        float volume = 1; // the voice's volume at the time, times the one-shot's scale
    };

    static constexpr std::size_t defaultKept = 1000;
    explicit HeadlessAudio(std::size_t kept = defaultKept) : played_(kept) {}

    engine::VoiceId createVoice() override;
    void destroyVoice(engine::VoiceId voice) override;
    void play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void stop(engine::VoiceId voice) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    void playOneShot(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip,
                     float volumeScale = 1) override;
    void setListening(bool on) override { listening_ = on; }

    // Null for an unknown or destroyed voice.
    const Voice* voice(engine::VoiceId id) const;
    std::size_t voiceCount() const { return voices_.size(); }
    // The clips started lately, oldest first; played().added() counts every one.
    const engine::RecentList<Played>& played() const { return played_; }
    bool listening() const { return listening_; }

private:
    Voice* find(engine::VoiceId id);

    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId nextId_ = 1;
    engine::RecentList<Played> played_;
    bool listening_ = true;
};

} // namespace platform
