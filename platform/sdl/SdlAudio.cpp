/*
 * Plays clips for numbered voices on the channels that SDL2_mixer shares among them. play and
 * playOneShot get decoded sound from chunkFor and hand it to start, which picks a channel and
 * notes its voice in owners_. Channels are reused, so a number remembered by a voice may be out of
 * date, and owns is asked before such a channel is touched. Before open, play only notes its wish,
 * which open then carries out. Without a library or device available_ is false: nothing sounds,
 * but voices and their volumes are still kept.
 */
#include "platform/sdl/SdlAudio.h"

#include "base/Log.h"
#include "platform/sdl/MixerLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr int firstChannels = 16;
constexpr int mostChannels = 64; // sounds beyond these many at once are dropped

// Maps 0..1 to the mixer's 0..128: 0.5 gives 64. The clamp also caps a one-shot whose scale takes
// it above 1.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer leaks the file's reader when it cannot decode it and is asked to close it, so the
// reader is closed here.
Mix_Chunk* decode(const MixerLibrary& mix, const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) return nullptr;
    Mix_Chunk* chunk = mix.LoadWAV_RW(in, 0);
    SDL_RWclose(in);
    return chunk;
}

} // namespace

SdlAudio::SdlAudio(ClipFiles files, bool openNow) : files_(std::move(files)) {
    if (openNow) open();
}

void SdlAudio::open() {
    if (opened_) return;
    // Set before anything is tried, so a failed opening is not repeated and play stops storing
    // wishes.
    opened_ = true;
    std::string error;
    if (!(mix_ = MixerLibrary::load(error))) {
        engine::log::info("audio: ", error, "; playing on silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::info("audio: no sound device (", SDL_GetError(), "); playing on silently");
        return;
    }
    if (mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log::info("audio: no sound device (", Mix_GetError(), "); playing on silently");
        // Undone here because the destructor shuts the subsystem down only when owners_ has
        // channels.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->Init(MIX_INIT_OGG); // the clips may be Ogg as well as WAVE; without it they stay silent
    // Sized by what the mixer really granted; 0 marks a channel without an owner.
    owners_.assign(static_cast<std::size_t>(mix_->AllocateChannels(firstChannels)), 0);
    available_ = true;
    // setListening may have been called before there was a mixer to tell.
    if (!listening_) mix_->MasterVolume(0);
    // Taking the clip out of `wanted` makes sure it is started once. It gets the volume the voice
    // has now, not the one at the time of play.
    for (auto& [id, voice] : voices_)
        if (auto clip = std::exchange(voice.wanted, nullptr))
            if (Mix_Chunk* chunk = chunkFor(*clip))
                voice.channel = start(id, chunk, voice.wantedLoop, voice.volume);
}

// Tests owners_ rather than available_, because lose clears the latter while the mixer is still
// open. Channels are halted before their chunks are freed, and the chunks are freed before the
// mixer closes.
SdlAudio::~SdlAudio() {
    if (!owners_.empty()) mix_->HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    if (!owners_.empty()) {
        mix_->CloseAudio();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// owners_ and the chunks are left alone for the destructor to clean up; a repeated call logs
// nothing.
void SdlAudio::lose(const char* why) {
    if (!available_) return;
    available_ = false;
    engine::log::info("audio: ", why, "; playing on silently");
}

void SdlAudio::handle(const SDL_Event& event) {
    // Only opened devices report their removal, and the mixer opens one output.
    if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture) lose("the sound device is gone");
}

void SdlAudio::setPaused(bool paused) {
    if (!available_) return;
    if (paused)
        mix_->Pause(-1);
    else
        mix_->Resume(-1);
}

// Clips are told apart by name alone: two with the same name share one chunk.
Mix_Chunk* SdlAudio::chunkFor(const engine::AudioClip& clip) {
    if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::filesystem::path file = files_ ? files_(clip.name) : std::filesystem::path();
    if (file.empty()) {
        engine::log::info("audio: no sound file for ", clip.name);
    } else if (chunk = decode(*mix_, file); chunk) {
        ++decodes_;
    } else {
        engine::log::info("audio: cannot decode ", file.string(), ": ", Mix_GetError());
    }
    chunks_[clip.name] = chunk; // a failure is not tried again
    return chunk;
}

// When all channels are busy their number is doubled: with 16 in use, 32 are asked for and channel
// 16, the first new one, is returned. Gives -1 at the limit or when the mixer grants no more.
int SdlAudio::freeChannel() {
    for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
        if (!mix_->Playing(c)) return c;
    if (owners_.size() >= mostChannels) return -1;
    const int first = static_cast<int>(owners_.size());
    owners_.resize(static_cast<std::size_t>(mix_->AllocateChannels(first * 2)), 0);
    return first < static_cast<int>(owners_.size()) ? first : -1;
}

// A channel keeps its owner after its sound has ended, until another sound starts there, so owning
// one does not mean it is playing. The range check also covers -1, which stands for no channel.
bool SdlAudio::owns(engine::VoiceId voice, int channel) const {
    return channel >= 0 && channel < static_cast<int>(owners_.size()) &&
           owners_[static_cast<std::size_t>(channel)] == voice;
}

void SdlAudio::halt(engine::VoiceId voice, int channel) {
    if (owns(voice, channel)) mix_->HaltChannel(channel);
}

int SdlAudio::start(engine::VoiceId owner, Mix_Chunk* chunk, bool loop, float volume) {
    const int channel = freeChannel();
    if (channel < 0) {
        engine::log::info("audio: every channel is busy; a sound is dropped");
        return -1;
    }
    // The volume goes on first, so no sample plays at the channel's previous one.
    mix_->Volume(channel, mixVolume(volume));
    // The mixer counts extra repeats: -1 loops without end, 0 plays once.
    if (mix_->PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::log::info("audio: cannot play: ", Mix_GetError());
        return -1;
    }
    // Noted only after the sound has started, so a failed start leaves the channel's earlier owner
    // in place.
    owners_[static_cast<std::size_t>(channel)] = owner;
    return channel;
}

engine::VoiceId SdlAudio::createVoice() {
    // Ids are counted upwards and not handed out again on destruction, so an old id does not reach
    // a newer voice.
    const engine::VoiceId id = nextId_++;
    voices_[id] = Voice{};
    return id;
}

void SdlAudio::destroyVoice(engine::VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (available_) {
        halt(id, it->second.channel);
        for (const OneShot& shot : it->second.oneShots)
            halt(id, shot.channel);
    }
    // Done even without a device, and for channels whose sound has ended, so none stays in the
    // name of a voice that is gone.
    for (engine::VoiceId& owner : owners_)
        if (owner == id) owner = 0;
    voices_.erase(it);
}

void SdlAudio::play(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !clip) return;
    Voice& v = it->second;
    // One wish is kept for each voice: a later play before open replaces the earlier one.
    if (!opened_) {
        v.wanted = std::move(clip);
        v.wantedLoop = loop;
        return;
    }
    if (!available_) return;
    // The old sound ends before the new clip is looked up, so a clip that cannot be decoded leaves
    // the voice silent.
    halt(id, v.channel);
    v.channel = -1;
    if (Mix_Chunk* chunk = chunkFor(*clip)) v.channel = start(id, chunk, loop, v.volume);
}

// Ends the main sound only; one-shots play on. Clearing `wanted` keeps a sound stopped before open
// from starting then.
void SdlAudio::stop(engine::VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (available_) halt(id, it->second.channel);
    it->second.channel = -1;
    it->second.wanted = nullptr;
}

void SdlAudio::setVolume(engine::VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // Stored with or without a device, since open and later starts use it.
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!available_) return;
    if (owns(id, v.channel)) mix_->Volume(v.channel, mixVolume(v.volume));
    // Each one-shot keeps its own scale: volume 0.5 and scale 0.5 give 0.25, which is 32 for the
    // mixer.
    for (const OneShot& shot : v.oneShots)
        if (owns(id, shot.channel)) mix_->Volume(shot.channel, mixVolume(v.volume * shot.scale));
}

void SdlAudio::playOneShot(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip,
                           float volumeScale) {
    auto it = voices_.find(id);
    // Unlike play, a one-shot asked for before open is dropped, not kept for later.
    if (it == voices_.end() || !clip || !available_) return;
    Voice& v = it->second;
    // Forget the one-shots that have ended or whose channel has gone to another sound.
    std::erase_if(v.oneShots,
                  [&](const OneShot& s) { return !owns(id, s.channel) || !mix_->Playing(s.channel); });
    Mix_Chunk* chunk = chunkFor(*clip);
    if (!chunk) return;
    const float scale = std::max(volumeScale, 0.0f);
    if (const int channel = start(id, chunk, false, v.volume * scale); channel >= 0)
        v.oneShots.push_back({channel, scale});
}

void SdlAudio::setListening(bool on) {
    listening_ = on;
    // Only the master volume changes: sounds run on unheard and are heard again from wherever they
    // have got to.
    if (available_) mix_->MasterVolume(on ? MIX_MAX_VOLUME : 0);
}

std::vector<int> SdlAudio::channelsOf(engine::VoiceId id) const {
    std::vector<int> out;
    auto it = voices_.find(id);
    if (it == voices_.end() || !available_) return out;
    // Both tests are needed: the channel may have passed to another voice, or still be this one's
    // with its sound over.
    if (owns(id, it->second.channel) && mix_->Playing(it->second.channel)) out.push_back(it->second.channel);
    for (const OneShot& shot : it->second.oneShots)
        if (owns(id, shot.channel) && mix_->Playing(shot.channel)) out.push_back(shot.channel);
    return out;
}

} // namespace platform
