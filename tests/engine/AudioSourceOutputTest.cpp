// Audio sources sound through the platform's audio output: each source its own voice, made when
// it is first enabled and let go with it, told of every play, stop and one-shot, with the volume
// it should be heard at (0 while muted). The headless audio records what a speaker would play.

#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/AudioSource.h"
#include "platform/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::HeadlessAudio;

// Music has a clip but does not ask to play on awake, so it stays quiet until a test calls play().
// Dipper has no clip of its own and serves for one-shots. Asleep starts inactive, which separates
// being loaded from being enabled.
const char* const scene = R"({"objects": [
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true, "volume": 0.8}]},
  {"name": "Dipper", "components": [{"type": "AudioSource", "volume": 0.5}]},
  {"name": "Asleep", "active": false, "components": [{"type": "AudioSource", "clip": "music", "playOnAwake": true}]}
]})";

class AudioSourceOutput : public ::testing::Test {
protected:
    // The clips are added and the assets installed before the load because the scene refers to
    // "music" by name. ASSERT macros return from the function, which a constructor does not allow,
    // so these checks are EXPECTs.
    AudioSourceOutput() {
        assets.addSilentClip("music", 30);
        assets.addSilentClip("dip", 0.4f);
        engine.setAssets(&assets);
        EXPECT_EQ(engine.addScene("Sound", scene), "");
        EXPECT_EQ(engine.loadSceneNow("Sound"), "");
    }

    engine::AudioSource& source(const std::string& name) {
        return *engine.find(name)->GetComponent<engine::AudioSource>();
    }
    // The voice the source was given: the one voice made for it, found by what it played.
    const HeadlessAudio::Voice* voiceOf(const std::string& clipName) {
        // The first play of the clip decides, so a test has to play it before asking; until then
        // the result is null.
        for (const auto& p : audio.played())
            if (p.clip == clipName) return audio.voice(p.voice);
        return nullptr;
    }
    std::vector<std::string> playedClips() const {
        std::vector<std::string> out;
        for (const auto& p : audio.played())
            out.push_back(p.clip + (p.oneShot ? " once" : p.looping ? " looping" : ""));
        return out;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the audio and the
    // assets it points to still exist. Keep it declared last.
    HeadlessAudio audio;
    engine::MemoryAssetSource assets;
    engine::Engine engine{engine::Ports{.audio = &audio}};
};

TEST_F(AudioSourceOutput, EachRunningSourceHasItsOwnVoiceFromItsFirstEnable) {
    EXPECT_EQ(audio.voiceCount(), 2u) << "the inactive source has not been enabled yet";
    engine.find("Asleep")->SetActive(true);
    EXPECT_EQ(audio.voiceCount(), 3u);
    EXPECT_EQ(playedClips(), std::vector<std::string>{"music"}) << "play on awake reaches the output";
}

TEST_F(AudioSourceOutput, PlaysStopsAndOneShotsReachTheOutputWithTheSourceVolume) {
    source("Music").play();
    source("Dipper").playOneShot(assets.clip("dip"));
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"music looping", "dip once"}));
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.5f);

    const HeadlessAudio::Voice* music = voiceOf("music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->playing) << "the dip's one-shot plays over the music, on its own voice";
    source("Music").stop();
    EXPECT_FALSE(music->playing);
    EXPECT_EQ(source("Music").playCount(), 1) << "the source keeps its own record as before";
    EXPECT_EQ(source("Dipper").oneShotsPlayed().size(), 1u);
}

TEST_F(AudioSourceOutput, VolumeAndMuteChangesAreHeardFromTheNextFrame) {
    source("Music").play();
    const HeadlessAudio::Voice* music = voiceOf("music");
    ASSERT_TRUE(music);

    struct Step {
        const char* what;
        float volume;
        bool mute;
        float heard;
    };
    // The scene's 0.8 is overwritten by each row. Mute wins over a volume of 1, and 7 is heard as
    // 1, the top of the range.
    const Step steps[] = {
        {"an interstitial silences every source", 0, false, 0},
        {"and gives them full volume back", 1, false, 1},
        {"muted", 1, true, 0},
        {"unmuted at a lower volume", 0.3f, false, 0.3f},
        {"out of range", 7, false, 1},
    };
    for (const Step& s : steps) {
        source("Music").volume = s.volume;
        source("Music").mute = s.mute;
        // The fields are plain values, so the voice is checked after a frame has run. The sound is
        // not restarted: the same voice is read in each row.
        engine.step();
        EXPECT_FLOAT_EQ(music->volume, s.heard) << s.what;
    }
}

TEST_F(AudioSourceOutput, DeactivationStopsAndDestructionLetsTheVoiceGo) {
    source("Music").play();
    const HeadlessAudio::Voice* music = voiceOf("music");
    ASSERT_TRUE(music);
    // The voice must be stopped by the deactivation itself, since no frame runs before the check.
    engine.find("Music")->SetActive(false);
    EXPECT_FALSE(music->playing);

    engine.Destroy(engine.find("Music"));
    engine.Destroy(engine.find("Dipper"));
    engine.step();
    // The step carries out both destructions. Asleep was not enabled here and so has no voice to
    // count, which leaves 2 - 2 = 0.
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceOutput, WithoutAnOutputSourcesKeepTheirStateSilently) {
    // The fixture has already loaded the scene, so Music and Dipper hold voices of the old output
    // when it is taken away.
    engine.setPorts({});
    source("Music").play();
    source("Dipper").playOneShot(assets.clip("dip"));
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_EQ(source("Dipper").oneShotsPlayed().size(), 1u);
    EXPECT_TRUE(audio.played().empty());
    // The voices made earlier belong to an output no longer installed: letting them go leaves it be.
    engine.Destroy(engine.find("Music"));
    engine.step();
    // Still 2 although Music is gone: its voice is not handed back to the replaced output.
    EXPECT_EQ(audio.voiceCount(), 2u);
}

} // namespace
