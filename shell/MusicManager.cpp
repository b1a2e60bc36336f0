/*
 * Routes music and one-shot sounds through one audio source: PlayOneShot and PlayMusic check the
 * sound switch, then playOnSource swaps the clip and the loop flag. Awake settles which player
 * holds the shared instance. SetAudioSource acts on the source directly without looking at the
 * switch, and nothing here stops a playing clip when the switch goes off; that takes
 * SetAudioSource(false).
 */
#include "shell/MusicManager.h"

#include "base/Log.h"
#include "base/RunState.h"
#include "engine/Engine.h"
#include "engine/components/AudioSource.h"
#include "shell/AppController.h"

namespace {
engine::RunStateSlot<MusicManager::RunState> musicPlayer("MusicManager");
} // namespace

engine::Ref<MusicManager>& MusicManager::instance = musicPlayer.value.instance;

void MusicManager::Describe(engine::ClassBuilder<MusicManager>& c) {
    c.field("audioSource", &MusicManager::audioSource)
        .field("playMusic", &MusicManager::playMusic)
        .op("SetAudioSource", &MusicManager::SetAudioSource)
        .op("PlayMusic", &MusicManager::PlayMusic);
}

void MusicManager::Awake() {
    if (!audioSource) audioSource = gameObject()->GetComponent<engine::AudioSource>();
    gameObject()->setSurvivesSceneLoad(true);
    // The first player of the run keeps playing; a copy in a reloaded scene goes quietly.
    if (instance.live() && instance.get() != this) {
        // Returning without touching instance leaves it on the first player, so callers never
        // reach the copy through it.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MusicManager::SetAudioSource(bool onOffState) {
    if (!audioSource) return;
    if (onOffState) {
        engine::log::info("Play()");
        audioSource->play();
    } else {
        engine::log::info("Stop()");
        audioSource->stop();
    }
}

void MusicManager::PlayOneShot(std::shared_ptr<engine::AudioClip> audioSound) {
    if (!AppController::isSound) return;
    engine::log::info("sound: one-shot ", audioSound ? audioSound->name : std::string("(none)"));
    playOnSource(std::move(audioSound), false);
}

void MusicManager::PlayMusic() {
    if (!AppController::isSound) return;
    engine::log::info("sound: music ", playMusic ? playMusic->name : std::string("(none)"));
    playOnSource(playMusic, true);
}

void MusicManager::playOnSource(std::shared_ptr<engine::AudioClip> clip, bool loop) {
    if (!audioSource) return;
    // Set anew on each call, because music leaves the flag true and a following one-shot would
    // otherwise repeat.
    audioSource->loop = loop;
    audioSource->stop();
    audioSource->clip = std::move(clip);
    audioSource->play();
}
