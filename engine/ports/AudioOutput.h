#pragma once
// Sound out. Each audio source of the scene owns one voice: a voice plays one clip at a time,
// looping or once, at its own volume; one-shots play over it without interrupting it.

#include "engine/Assets.h"

#include <memory>

namespace engine {

using VoiceId = int;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual VoiceId createVoice() = 0;
    // Stops everything the voice plays, its one-shots too. Unknown ids are ignored.
    virtual void destroyVoice(VoiceId voice) = 0;

    // Starts the clip from its beginning, replacing what the voice played.
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // 0 silent to 1 full; applies at once to what plays, one-shots included.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Plays the clip once, over whatever the voice plays, at the voice's volume times `volumeScale`.
    virtual void playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale = 1) = 0;

    // The main camera's audio listener: while it is off nothing is heard, though voices go on.
    virtual void setListening(bool on) = 0;
};

} // namespace engine
