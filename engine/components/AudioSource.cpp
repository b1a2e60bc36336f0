#include "engine/components/AudioSource.h"

namespace engine {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back(std::move(oneShot));
}

void AudioSource::OnEnable() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
}

} // namespace engine
