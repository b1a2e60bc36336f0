#pragma once
// Plays a clip at its object: looping or once, at a volume, or muted; and one-shot clips layered
// over whatever it plays. The state is kept here; the platform's audio output sounds it.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {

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

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    int playCount_ = 0;
    std::vector<std::shared_ptr<AudioClip>> oneShots_;
};

} // namespace engine
