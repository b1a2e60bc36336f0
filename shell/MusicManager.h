#pragma once
// The one persistent music player: background music and the main one-shot sounds share its single
// audio source, so a one-shot stops the music until the next PlayMusic. Later copies remove
// themselves.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>

namespace engine {
class AudioSource;
}

class MusicManager : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<MusicManager>& c);

    struct RunState {
        engine::Ref<MusicManager> instance; // the first player of the run; later copies go

        bool operator==(const RunState&) const = default;
    };
    static engine::Ref<MusicManager>& instance;
    engine::Ref<engine::AudioSource> audioSource; // falls back to the source on the player's own object
    std::shared_ptr<engine::AudioClip> playMusic;

    void Awake() override;

    // true: plays the source's current clip from its beginning; false: stops it.
    void SetAudioSource(bool onOffState);
    void PlayOneShot(std::shared_ptr<engine::AudioClip> audioSound);
    void PlayMusic();

private:
    void playOnSource(std::shared_ptr<engine::AudioClip> clip, bool loop);
};
