/*
 * Keeps a table of voices by id that play, stop and volume calls change, and pushes each clip
 * started to a bounded record; calls naming an unknown voice do nothing.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>

namespace platform {

engine::VoiceId HeadlessAudio::createVoice() {
    const engine::VoiceId id = nextId_++;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudio::destroyVoice(engine::VoiceId voice) {
    voices_.erase(voice);
}

HeadlessAudio::Voice* HeadlessAudio::find(engine::VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const HeadlessAudio::Voice* HeadlessAudio::voice(engine::VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void HeadlessAudio::play(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Voice* v = find(id);
    if (!v || !clip) return;
    // Recorded before the clip is moved into the voice below, after which its name could not be
    // read here.
    played_.push({id, clip->name, false, loop, v->volume});
    v->clip = std::move(clip);
    v->looping = loop;
    v->playing = true;
}

void HeadlessAudio::stop(engine::VoiceId id) {
    if (Voice* v = find(id)) v->playing = false;
}

void HeadlessAudio::setVolume(engine::VoiceId id, float volume) {
    if (Voice* v = find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudio::playOneShot(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip,
                                float volumeScale) {
    Voice* v = find(id);
    if (!v || !clip) return;
    // The voice's own clip and playing state stay as they are. At volume 0.5 and scale 1.5 this
    // records 0.75; a negative scale counts as 0.
    played_.push({id, clip->name, true, false, v->volume * std::max(volumeScale, 0.0f)});
}

} // namespace platform
