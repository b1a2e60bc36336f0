// Sound through SDL2_mixer on SDL's dummy sound device, with clips read from a folder of WAVE
// files by the folder asset source: each voice plays its clip on a channel of its own and its
// one-shots over it, at its volume; clips are decoded once; the listener, pausing, a missing
// device and a device lost while playing; and the scene's audio sources sounding through it.

#include "SdlEvents.h"
#include "support/LogCapture.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/components/AudioSource.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SdlAudio;

// A silent 16-bit mono WAVE file, long enough not to end during a test.
void writeWav(const fs::path& file, double seconds) {
    // With one channel and two bytes a sample, 30 seconds come to 240,000 samples and 480,000
    // bytes.
    const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(rate * seconds),
                        bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // These two write a number's bytes as they lie in memory. WAVE fields are little-endian, so
    // the header comes out right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, then the samples. A 30-second file gets 480,036.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk's length: the six fields below take 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, 16,000 here. The next two fields are the bytes of one sample frame and the
    // bits of one sample, and must agree with this rate.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

int volumeOf(int channel) {
    // A volume of -1 asks SDL_mixer for the channel's volume and leaves it as it is.
    return Mix_Volume(channel, -1);
}

std::vector<int> playingChannels() {
    std::vector<int> out;
    // Asking for -1 channels returns the present number without changing it. It has to be asked
    // for, because the number can grow while sounds play. A paused channel still counts as playing
    // to Mix_Playing.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) out.push_back(c);
    return out;
}

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() {
        // mkdtemp writes the folder's real name over the six X's, so it needs a string it may
        // change. A folder of its own keeps one test's files from another's.
        std::string pattern = (fs::temp_directory_path() / "tinct-sound-XXXXXX").string();
        // The fatal assertions of GoogleTest cannot be used in a constructor, and going on without
        // a folder would write the clips elsewhere.
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        fs::create_directories(folder / "sounds");
        writeWav(folder / "sounds/music.wav", 30);
        writeWav(folder / "sounds/dip.wav", 30);
        // The file is there but holds no WAVE data, so looking it up succeeds and only decoding it
        // can fail.
        std::ofstream(folder / "sounds/broken.wav") << "not a sound";
        // The source is made last, when the folder's name is known and its files are written. That
        // is why the member is an optional.
        assets.emplace(folder);
    }
    ~SdlAudioTest() override {
        std::error_code ignored;
        // The overload with an error code reports a failure instead of throwing, which a
        // destructor must not do.
        fs::remove_all(folder, ignored);
    }

    SdlAudio::ClipFiles files() {
        // The function keeps a pointer to the fixture. Each SdlAudio is a local of its test's
        // body, so it is gone before the fixture and its assets are.
        return [this](const std::string& name) { return assets->clipFile(name); };
    }
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) { return assets->clip(name); }
    int linesAbout(const std::string& text) const {
        int n = 0;
        // Adds one for a line that has the text anywhere in it, so the result counts lines and not
        // occurrences.
        for (const auto& l : logLines)
            n += l.find(text) != std::string::npos;
        return n;
    }

    fs::path folder;
    std::optional<platform::FolderAssetSource> assets;
    test::LogCapture log;
    // A reference into the member above, which therefore has to be declared first.
    std::vector<std::string>& logLines = log.lines;
};

TEST_F(SdlAudioTest, AVoicePlaysItsClipAndItsOneShotsOverItAtItsVolume) {
    // The driver names go into the environment before the SdlAudio is made, since its constructor
    // opens the device.
    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    ASSERT_TRUE(audio.available());
    const engine::VoiceId music = audio.createVoice(), dip = audio.createVoice();
    audio.setVolume(music, 0.5f);
    audio.play(music, clip("sounds/music"), true);
    audio.playOneShot(dip, clip("sounds/dip"));
    audio.playOneShot(music, clip("sounds/dip"), 0.5f);

    const auto musicChannels = audio.channelsOf(music);
    // The checks below rely on the order of this list: the voice's clip first, its one-shot after
    // it.
    ASSERT_EQ(musicChannels.size(), 2u) << "the clip and a one-shot over it";
    ASSERT_EQ(audio.channelsOf(dip).size(), 1u) << "the dip plays over the music, on a channel of its own";
    EXPECT_EQ(volumeOf(musicChannels[0]), MIX_MAX_VOLUME / 2);
    // 0.5 times 0.5 is a quarter of SDL_mixer's full volume of 128, so 32.
    EXPECT_EQ(volumeOf(musicChannels[1]), MIX_MAX_VOLUME / 4) << "the voice's volume times the one-shot's";

    audio.setVolume(music, 1);
    EXPECT_EQ(volumeOf(musicChannels[0]), MIX_MAX_VOLUME) << "at once, for what plays";
    // The one-shot keeps its own factor of 0.5 when the voice's volume changes: 128 times 1 times
    // 0.5 is 64.
    EXPECT_EQ(volumeOf(musicChannels[1]), MIX_MAX_VOLUME / 2);

    audio.play(music, clip("sounds/dip"), false);
    const auto replaced = audio.channelsOf(music);
    ASSERT_EQ(replaced.size(), 2u) << "the new clip replaces the old; the one-shot goes on";
    // Equal chunk pointers mean that both channels play the same decoded sound.
    EXPECT_EQ(Mix_GetChunk(replaced[0]), Mix_GetChunk(replaced[1])) << "the voice's clip is the dip's now";
    // The three are the music voice's new clip, its one-shot, and the one-shot of the dip voice.
    EXPECT_EQ(playingChannels().size(), 3u) << "the music plays nowhere any more";

    audio.stop(music);
    EXPECT_EQ(audio.channelsOf(music).size(), 1u) << "stopping the clip leaves its one-shot";
    audio.destroyVoice(music);
    EXPECT_TRUE(audio.channelsOf(music).empty());
    // These channel numbers were taken before the clip was replaced, so the loop also covers the
    // channel on which the first clip began.
    for (int c : musicChannels)
        EXPECT_FALSE(Mix_Playing(c)) << "a destroyed voice stops everything it played";
    EXPECT_EQ(audio.channelsOf(dip).size(), 1u) << "other voices go on";
}

TEST_F(SdlAudioTest, DeviceOpenedLaterStartsTheClipsTheVoicesStillWant) {
    sdltest::useDummyDrivers();
    // The second argument leaves the device closed. Until open() is called, the voices can only
    // remember what they are told.
    SdlAudio audio(files(), false);
    EXPECT_FALSE(audio.available()) << "no device until it is opened";
    const engine::VoiceId music = audio.createVoice(), stopped = audio.createVoice(),
                          replaced = audio.createVoice(), shot = audio.createVoice();
    audio.setVolume(music, 0.5f);
    audio.play(music, clip("sounds/music"), true);
    audio.play(stopped, clip("sounds/music"), true);
    audio.stop(stopped);
    audio.play(replaced, clip("sounds/music"), true);
    audio.play(replaced, clip("sounds/dip"), false);
    audio.playOneShot(shot, clip("sounds/dip"));
    // Set while there is no device, so opening has to carry this over to the mixer's master
    // volume, checked below.
    audio.setListening(false);
    EXPECT_TRUE(playingChannels().empty());

    audio.open();
    ASSERT_TRUE(audio.available());
    const auto musicChannels = audio.channelsOf(music);
    ASSERT_EQ(musicChannels.size(), 1u) << "the music it was told to play";
    EXPECT_EQ(volumeOf(musicChannels[0]), MIX_MAX_VOLUME / 2) << "at the voice's volume";
    EXPECT_TRUE(audio.channelsOf(stopped).empty()) << "stopped before the device opened";
    const auto replacedChannels = audio.channelsOf(replaced);
    ASSERT_EQ(replacedChannels.size(), 1u) << "only the clip it was told last";
    EXPECT_NE(Mix_GetChunk(replacedChannels[0]), Mix_GetChunk(musicChannels[0])) << "the dip, not the music";
    EXPECT_TRUE(audio.channelsOf(shot).empty()) << "a one-shot asked for before is not heard late";
    EXPECT_EQ(Mix_MasterVolume(-1), 0) << "the listener was off";
    // One channel for the music voice and one for the replaced one. The stopped voice and the
    // one-shot add none.
    EXPECT_EQ(playingChannels().size(), 2u);

    // A second call must not start the remembered clips again beside those already playing.
    audio.open();
    EXPECT_EQ(playingChannels().size(), 2u) << "opening again changes nothing";
}

TEST_F(SdlAudioTest, ClipsAreDecodedOnceAndABrokenOneStaysSilentWithOneLine) {
    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    const engine::VoiceId a = audio.createVoice(), b = audio.createVoice();
    audio.play(a, clip("sounds/music"), true);
    audio.play(b, clip("sounds/music"), true);
    audio.playOneShot(a, clip("sounds/music"));
    // Two voices and a one-shot ask for the same clip, yet the file is decoded once and its sound
    // shared.
    EXPECT_EQ(audio.decodes(), 1);
    EXPECT_EQ(audio.channelsOf(a).size() + audio.channelsOf(b).size(), 3u);

    // These clips are made by hand with nothing but a name, so the failure shows up when they are
    // played. One has a file that cannot be decoded, the other has no file.
    auto broken = std::make_shared<engine::AudioClip>();
    broken->name = "sounds/broken";
    auto missing = std::make_shared<engine::AudioClip>();
    missing->name = "sounds/none";
    // Three tries for each clip: a failure has to be remembered, or the log would get a line for
    // each try.
    for (int k = 0; k < 3; ++k) {
        audio.playOneShot(b, broken);
        audio.playOneShot(b, missing);
    }
    // The one channel is the music started above. The six failed one-shots took none.
    EXPECT_EQ(audio.channelsOf(b).size(), 1u);
    EXPECT_EQ(linesAbout("sounds/broken"), 1);
    EXPECT_EQ(linesAbout("sounds/none"), 1);
}

TEST_F(SdlAudioTest, ManySoundsAtOnceGetMoreChannels) {
    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    const engine::VoiceId v = audio.createVoice();
    // SDL_mixer begins with 8 channels, so 24 sounds that overlap need the number raised. The
    // clips last 30 seconds, so none ends and frees its channel meanwhile.
    for (int k = 0; k < 24; ++k)
        audio.playOneShot(v, clip("sounds/dip"));
    EXPECT_EQ(audio.channelsOf(v).size(), 24u);
}

TEST_F(SdlAudioTest, TheListenerAndPausingHoldEverythingWithoutStoppingIt) {
    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    const engine::VoiceId v = audio.createVoice();
    audio.play(v, clip("sounds/music"), true);
    // at() throws when the voice has no channel, which fails the test instead of reading past an
    // empty list.
    const int channel = audio.channelsOf(v).at(0);

    audio.setListening(false);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_TRUE(Mix_Playing(channel)) << "voices go on while nothing is heard";
    audio.setListening(true);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

    audio.setPaused(true);
    EXPECT_TRUE(Mix_Paused(channel));
    audio.setPaused(false);
    EXPECT_FALSE(Mix_Paused(channel));
    EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(SdlAudioTest, WithNoDeviceOrALostOneTheGamePlaysOnSilently) {
    // Set before the constructor runs, so that opening the device fails with a driver SDL does not
    // know.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio audio(files());
        EXPECT_FALSE(audio.available());
        EXPECT_EQ(linesAbout("no sound device"), 1);
        // A voice is still handed out without a device, and the calls below must accept it and do
        // nothing audible.
        const engine::VoiceId v = audio.createVoice();
        audio.setVolume(v, 0.5f);
        audio.play(v, clip("sounds/music"), true);
        audio.playOneShot(v, clip("sounds/dip"));
        audio.setListening(false);
        audio.setPaused(true);
        audio.stop(v);
        audio.destroyVoice(v);
        EXPECT_TRUE(audio.channelsOf(v).empty());
    }

    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    const engine::VoiceId v = audio.createVoice();
    audio.play(v, clip("sounds/music"), true);
    // Without this check the later one for a lost device could pass though no device had ever been
    // open.
    ASSERT_TRUE(audio.available());
    // The event goes straight to handle() and not through SDL's queue. A zero iscapture marks a
    // playback device, not a microphone.
    SDL_Event lost{};
    lost.type = SDL_AUDIODEVICEREMOVED;
    lost.adevice.iscapture = 0;
    audio.handle(lost);
    // The same loss told twice must not be logged twice.
    audio.handle(lost);
    EXPECT_FALSE(audio.available());
    EXPECT_EQ(linesAbout("the sound device is gone"), 1);
    // After the loss the voice is still known, so the game may go on using it and destroy it as
    // usual.
    audio.playOneShot(v, clip("sounds/dip"));
    audio.setVolume(v, 0.2f);
    audio.stop(v);
    audio.destroyVoice(v);
}

TEST_F(SdlAudioTest, TheScenesAudioSourcesSoundThroughTheMixer) {
    sdltest::useDummyDrivers();
    SdlAudio audio(files());
    {
        // The engine holds a pointer to the audio. The inner block makes sure the engine is
        // destroyed first.
        engine::Engine engine{engine::Ports{.audio = &audio}};
        engine.setAssets(&*assets);
        // Adding and loading a scene return the error's text, which is empty on success.
        ASSERT_EQ(engine.addScene("Sound", R"({"objects": [
          {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/music", "loop": true,
                                            "playOnAwake": true, "volume": 0.5}]},
          {"name": "Dipper", "components": [{"type": "AudioSource"}]}]})"),
                  "");
        ASSERT_EQ(engine.loadSceneNow("Sound"), "");
        engine.step();
        auto* music = engine.find("Music")->GetComponent<engine::AudioSource>();
        auto* dipper = engine.find("Dipper")->GetComponent<engine::AudioSource>();
        dipper->playOneShot(clip("sounds/dip"));

        // Channels are listed by rising number. The music started first and is expected on the
        // lower one, so playing[0] is the music and playing[1] the dip.
        const std::vector<int> playing = playingChannels();
        ASSERT_EQ(playing.size(), 2u) << "the music and the dip over it";
        EXPECT_EQ(volumeOf(playing[0]), MIX_MAX_VOLUME / 2);

        music->mute = true;
        engine.step();
        EXPECT_EQ(volumeOf(playing[0]), 0) << "muted from the next frame";
        // The following step is part of the removal: the checks look at the channels only after it
        // has run. The dip belongs to another object and must play on.
        engine.Destroy(engine.find("Music"));
        engine.step();
        EXPECT_FALSE(Mix_Playing(playing[0])) << "the music goes with its source";
        EXPECT_TRUE(Mix_Playing(playing[1]));
    }
}

} // namespace
