// The one music player: music and one-shots on one source, the sound switch, later copies.

#include "shell/MusicManager.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/AudioSource.h"
#include "shell/AppController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The source starts with a clip other than the one playMusic names, so a test can see that
// PlayMusic swaps the clip and does not just start what was there.
const char* const firstScene = R"({
  "objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "intro"}, {"type": "MusicManager", "playMusic": "theme"}]}
  ]
})";

// A scene that holds its own player, and one whose player names a source elsewhere.
const char* const secondScene = R"({
  "objects": [
    {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "MusicManager", "playMusic": "other"}]}
  ]
})";

// The player has a source of its own as well as a named one, so the test can tell which of the two
// it uses.
const char* const namedSourceScene = R"({
  "objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource"}]},
    {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "MusicManager", "audioSource": "Speaker", "playMusic": "theme"}]}
  ]
})";

// The player's instance and the sound switch are static and outlive each test's engine, so both
// are reset before and after every test. A leftover instance could make the next scene's player
// take itself for a second copy.
class MusicPlayer : public ::testing::Test {
protected:
    MusicPlayer() {
        // Scenes create components by name from their text, so the class has to be registered
        // before a scene that uses it is loaded.
        engine::classes().add<MusicManager>("MusicManager");
        MusicManager::instance = nullptr;
        AppController::isSound = true;
        for (const char* name : {"intro", "theme", "other", "ding"})
            assets.addSilentClip(name, 3);
        // The engine gets a pointer to the fixture's assets, and the clips are added first so that
        // the names in the scenes can be found.
        engine.setAssets(&assets);
        EXPECT_EQ(engine.addScene("First", firstScene), "");
        EXPECT_EQ(engine.addScene("Second", secondScene), "");
        EXPECT_EQ(engine.addScene("NamedSource", namedSourceScene), "");
    }
    ~MusicPlayer() override {
        MusicManager::instance = nullptr;
        AppController::isSound = true;
    }
    // The object is looked up by name on each call and used without a null check, so a scene with
    // an object named Music must be loaded first.
    engine::AudioSource& source() { return *engine.find("Music")->GetComponent<engine::AudioSource>(); }

    // The assets are declared before the engine, so they are destroyed after it and the engine's
    // pointer stays valid for its whole life.
    engine::MemoryAssetSource assets;
    engine::Engine engine;
};

struct SourceState {
    std::shared_ptr<engine::AudioClip> clip;
    bool loop;
    bool playing;
    // The play count reveals a restart of the same clip, which would leave the clip, the looping
    // and the playing flag unchanged.
    int plays;
};

SourceState stateOf(const engine::AudioSource& s) {
    return {s.clip, s.loop, s.isPlaying(), s.playCount()};
}

TEST_F(MusicPlayer, MusicLoopsAndAOneShotTakesItsPlaceOnce) {
    ASSERT_EQ(engine.loadSceneNow("First"), "");
    MusicManager::instance->PlayMusic();
    EXPECT_EQ(source().clip, assets.clip("theme"));
    EXPECT_TRUE(source().loop);
    EXPECT_TRUE(source().isPlaying());

    MusicManager::instance->PlayOneShot(assets.clip("ding"));
    EXPECT_EQ(source().clip, assets.clip("ding"));
    EXPECT_FALSE(source().loop);
    EXPECT_TRUE(source().isPlaying());
    // One play is the music and one is the one-shot; the scene's first clip, intro, was not
    // started on its own, or the count would be higher.
    EXPECT_EQ(source().playCount(), 2);
    EXPECT_TRUE(source().oneShotsPlayed().empty()); // it replaces the music, not layered over it
}

TEST_F(MusicPlayer, WithSoundOffPlayMusicAndPlayOneShotLeaveTheSourceAlone) {
    ASSERT_EQ(engine.loadSceneNow("First"), "");
    // A one-shot is played while sound is still on, so the state to keep is a telling one: ding,
    // not looping, playing, one play. PlayMusic would change the clip and the looping, and the
    // second one-shot would change the clip.
    MusicManager::instance->PlayOneShot(assets.clip("ding"));
    const SourceState before = stateOf(source());
    AppController::isSound = false;

    MusicManager::instance->PlayMusic();
    MusicManager::instance->PlayOneShot(assets.clip("theme"));

    const SourceState after = stateOf(source());
    EXPECT_EQ(after.clip, before.clip);
    EXPECT_EQ(after.loop, before.loop);
    EXPECT_EQ(after.playing, before.playing);
    EXPECT_EQ(after.plays, before.plays);
}

TEST_F(MusicPlayer, SetAudioSourceStopsAndReplaysTheCurrentClipWithItsLooping) {
    ASSERT_EQ(engine.loadSceneNow("First"), "");
    MusicManager::instance->PlayMusic();
    MusicManager::instance->SetAudioSource(false);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().clip, assets.clip("theme"));
    MusicManager::instance->SetAudioSource(true);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_TRUE(source().loop);
    // Switching back on counts as a new play, so the total is two: one from PlayMusic and one from
    // SetAudioSource(true).
    EXPECT_EQ(source().playCount(), 2);
}

TEST_F(MusicPlayer, ASecondPlayerDestroysItselfAndTheFirstKeepsPlaying) {
    ASSERT_EQ(engine.loadSceneNow("First"), "");
    // The reference is kept across the scene loads so that the surviving player can be compared
    // with the original, and it is tested for being alive before it is used again.
    engine::Ref<MusicManager> first = MusicManager::instance;
    first->PlayMusic();

    ASSERT_EQ(engine.loadSceneNow("Second"), "");
    engine.step(); // the copy goes at the end of the frame
    EXPECT_EQ(MusicManager::instance, first);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine.findAll<MusicManager>().size(), 1u);
    // The first player's own source is asked here, not source(), because the second scene brings
    // in another object called Music and a lookup by name would not say which one it found.
    EXPECT_TRUE(first->audioSource->isPlaying());
    EXPECT_EQ(first->audioSource->clip, assets.clip("theme"));

    // And again on a further load: still the one player.
    ASSERT_EQ(engine.loadSceneNow("Second"), "");
    engine.step();
    EXPECT_EQ(engine.findAll<MusicManager>().size(), 1u);
    EXPECT_EQ(MusicManager::instance, first);
}

TEST_F(MusicPlayer, TakesItsOwnSourceOnlyWhenNoneIsNamed) {
    ASSERT_EQ(engine.loadSceneNow("NamedSource"), "");
    MusicManager::instance->PlayMusic();
    auto* speaker = engine.find("Speaker")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(MusicManager::instance->audioSource.get(), speaker);
    EXPECT_TRUE(speaker->isPlaying());
    // source() is the one on the player's own object; it stays silent, so the named source is used
    // in its place and not alongside it.
    EXPECT_FALSE(source().isPlaying());
}

} // namespace
