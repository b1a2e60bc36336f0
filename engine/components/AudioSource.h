#pragma once
// Plays a clip at its object: looping or once, at a volume, or muted; and one-shot clips layered
// over whatever it plays. The state is kept here, and the platform's audio output (if any) sounds
// it through a voice of its own: made when the source is first enabled, told of every play, stop
// and one-shot, given the volume (0 while muted) whenever it changes, and let go with the source.
// `loop` counts when the clip starts.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioOutput;

class AudioSource : public Component {
public:
    static void Describe(ClassBuilder<AudioSource>& c);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;         // 0 to 1
    bool playOnAwake = false; // plays the clip each time the source becomes active and enabled
    bool mute = false;

    // Starts the clip from its beginning; nothing happens without a clip or while not running.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Plays a clip once over the current sound, leaving it playing.
    void playOneShot(std::shared_ptr<AudioClip> oneShot);

    // The one-shot clips played so far, oldest first; for the audio output and for inspection.
    const std::vector<std::shared_ptr<AudioClip>>& oneShotsPlayed() const { return oneShots_; }
    // How many times play() started the clip.
    int playCount() const { return playCount_; }

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The output this source's voice belongs to, the voice made on first need; null without one.
    engine::AudioOutput* voiceOutput();
    void sendVolume(engine::AudioOutput& out);

    bool playing_ = false;
    int playCount_ = 0;
    std::vector<std::shared_ptr<AudioClip>> oneShots_;
    engine::AudioOutput* output_ = nullptr; // where voice_ lives
    int voice_ = 0;
    float sentVolume_ = -1;
};

} // namespace engine
