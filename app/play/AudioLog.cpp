/*
 * Copies what the live audio sources have played into two bounded lists, taking nothing in twice.
 * For each source, seen_ remembers how much of its history was already copied; observe() drops the
 * entries of dead sources, pushes only what lies past those counts, then moves the counts up.
 */
#include "app/play/AudioLog.h"

#include "engine/Engine.h"
#include "engine/components/AudioSource.h"
#include "shell/MusicManager.h"

#include <algorithm>

namespace {

std::string clipName(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? clip->name : std::string();
}

engine::AudioSource* musicSource() {
    MusicManager* music = MusicManager::instance.get();
    return music ? music->audioSource.get() : nullptr;
}

} // namespace

AudioLog::Seen& AudioLog::seenFor(engine::AudioSource& source) {
    for (Seen& s : seen_)
        if (s.source.get() == &source) return s;
    // Counts start at zero, so what a newly met source has already played is taken in too. The
    // reference lasts only until another entry is added, as growth may move the elements.
    return seen_.emplace_back(Seen{engine::Ref<engine::AudioSource>(&source), 0, 0});
}

void AudioLog::observe(const engine::Engine& engine) {
    std::erase_if(seen_, [](const Seen& s) { return !s.source; });
    const engine::AudioSource* music = musicSource();
    for (engine::AudioSource* source : engine.findAll<engine::AudioSource>()) {
        Seen& seen = seenFor(*source);
        const auto& shots = source->oneShotsPlayed();
        for (std::size_t k = seen.oneShots; k < shots.size(); ++k)
            oneShots_.push(clipName(shots[k]));
        seen.oneShots = shots.size();
        // Several starts within one frame show as their last clip; the game starts one at a time.
        if (source == music)
            for (int k = seen.plays; k < source->playCount(); ++k)
                musicStarts_.push(clipName(source->clip));
        seen.plays = source->playCount();
    }
}
