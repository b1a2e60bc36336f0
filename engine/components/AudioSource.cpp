#include "engine/components/AudioSource.h"

#include "engine/Engine.h"

#include "engine/ports/AudioOutput.h"

#include <algorithm>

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

namespace {
// The engine's sound out, while an engine runs.
AudioOutput* soundOut() {
    return Engine::exists() ? Engine::current().ports().audio : nullptr;
}
} // namespace

engine::AudioOutput* AudioSource::voiceOutput() {
    engine::AudioOutput* out = soundOut();
    if (!out) return nullptr;
    // A voice belongs to the output that made it; another output (a test's next one) starts afresh.
    if (out != output_) {
        output_ = out;
        voice_ = out->createVoice();
        sentVolume_ = -1;
    }
    return out;
}

void AudioSource::sendVolume(engine::AudioOutput& out) {
    const float heard = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (heard == sentVolume_) return;
    out.setVolume(voice_, heard);
    sentVolume_ = heard;
}

AudioSource::~AudioSource() {
    // The output may be another by now (a test's next engine), whose voices are not ours.
    if (output_ && output_ == soundOut()) output_->destroyVoice(voice_);
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    ++playCount_;
    if (auto* out = voiceOutput()) {
        sendVolume(*out);
        out->play(voice_, clip, loop);
    }
}

void AudioSource::stop() {
    playing_ = false;
    if (output_ && output_ == soundOut()) output_->stop(voice_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back(oneShot);
    if (auto* out = voiceOutput()) {
        sendVolume(*out);
        out->playOneShot(voice_, std::move(oneShot));
    }
}

void AudioSource::OnEnable() {
    if (auto* out = voiceOutput()) sendVolume(*out);
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
}

// The volume and the mute are plain settings that anything may change (an interstitial silences
// every source); what is heard follows them from the next frame on.
void AudioSource::Update() {
    if (output_ && output_ == soundOut()) sendVolume(*output_);
}

} // namespace engine
