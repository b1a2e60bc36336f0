// The windowed frame loop on SDL's dummy drivers: the desktop's keys play the real game as a
// finger would, the game stands still (no steps, its sound held) while the window is away and
// goes on when it is back, and the program says plainly when there is no display for a window.

#include "SdlEvents.h"
#include "WindowedGame.h"
#include "app/program/DesktopKeys.h"
#include "core/Progress.h"
#include "flow/GameManager.h"
#include "support/RunTinct.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace sdltest;
using sdltest::WindowedGame;

// Each key press is checked against the lists the level offered at the start, so this holds for
// whatever colours and masks the level has, as long as there are four and three of them.
TEST_F(WindowedGame, NumberKeysPickTheColourButtonsAndLettersTheMasks) {
    ASSERT_NO_FATAL_FAILURE(start(11));
    const LevelState offered = level();
    // Both sizes must hold before going on: the loops below index the colours up to 3 and the
    // masks up to 2, and a shorter list would be read past its end.
    ASSERT_EQ(offered.colors.size(), 4u);
    ASSERT_EQ(offered.masks.size(), 3u);

    const SDL_Keycode colourKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4};
    // The order never follows a button with itself, so a selection merely left over from the
    // previous press does not pass for the next one.
    for (int k : {2, 0, 3, 1}) {
        pressKey(colourKeys[k]);
        EXPECT_EQ(level().selectedColor, offered.colors[static_cast<std::size_t>(k)]) << "key " << k + 1;
    }
    const SDL_Keycode maskKeys[] = {SDLK_q, SDLK_w, SDLK_e};
    for (int k : {1, 2, 0}) {
        // Masks add up where a colour replaces the one before, so each press is checked by looking
        // for its mask among those selected. The size of 3 after the loop shows that the later
        // presses dropped none of the earlier ones.
        pressKey(maskKeys[k]);
        const auto selected = level().selectedMasks;
        EXPECT_NE(std::find(selected.begin(), selected.end(), offered.masks[static_cast<std::size_t>(k)]),
                  selected.end())
            << "mask key " << k;
    }
    EXPECT_EQ(level().selectedMasks.size(), 3u);

    const LevelState before = level();
    pressKey(SDLK_a);
    EXPECT_EQ(level().selectedColor, before.selectedColor) << "a key of no control";
    EXPECT_EQ(level().selectedMasks, before.selectedMasks);
}

TEST_F(WindowedGame, SpaceDipsAndRClearsThePlayersShape) {
    ASSERT_NO_FATAL_FAILURE(start(3));
    const LevelState offered = level();
    // The colour comes first because a dip needs one picked.
    pressKey(SDLK_1);
    pressKey(SDLK_SPACE);
    // The state is read as an optional, so the condition tests that there is one before looking at
    // its layers.
    ASSERT_TRUE(runUntil([] { return LevelState::read() && LevelState::read()->playerLayers == 1; }, 300))
        << "the dip paints a layer";
    // The layer can show before the dip has run its course, so the reset key waits until the game
    // would take another dip.
    ASSERT_TRUE(runUntil([] { return BuiltInPlayer::readyForDip(); }, 600));
    pressKey(SDLK_r);
    EXPECT_TRUE(runUntil([] { return LevelState::read() && LevelState::read()->playerLayers == 0; }, 120))
        << "reset clears the shape";
    EXPECT_EQ(level().number, offered.number);
}

TEST_F(WindowedGame, EnterAndSpaceTakeTheLevelCompletePanelsContinue) {
    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) {
        // On the first pass there is nothing to tear down and the call does nothing. On later
        // passes it takes the old game apart in order, the loop and engine before the devices they
        // use, before a new one is built.
        stop();
        ASSERT_NO_FATAL_FAILURE(start(2));
        // The preference store outlives stop(), so the gain is measured from the count read on
        // this pass and not from zero.
        const int before = Progress::Diamonds();
        GameManager::instance->SetGameOver(); // the level won: the panel comes in
        windowed->run(90);
        pressKey(sym);
        windowed->run(5);
        EXPECT_EQ(Progress::Diamonds(), before + GameManager::diamondCount) << SDL_GetKeyName(sym);
        // Space is also the key that dips, so a single press here could have had two takers.
        EXPECT_EQ(level().playerLayers, 0) << "no dip under the panel";
    }
}

TEST_F(WindowedGame, EnterAndSpacePressThePlayButtonOnTheMenu) {
    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_SPACE}) {
        stop();
        ASSERT_NO_FATAL_FAILURE(start(2));
        engine->LoadScene("MainMenu");
        windowed->run(150); // the play button fades in before it takes a press
        // The fixture starts in GamePlay, so without this check a menu that never loaded would let
        // the last expectation pass with no button pressed.
        ASSERT_EQ(engine->activeSceneName(), "MainMenu");
        pressKey(sym);
        windowed->run(2);
        EXPECT_EQ(engine->activeSceneName(), "GamePlay") << SDL_GetKeyName(sym);
    }
}

TEST_F(WindowedGame, KeysOfControlsThatAreNotShownDoNothing) {
    ASSERT_NO_FATAL_FAILURE(start(1)); // level 1 offers no masks: their buttons are hidden
    ASSERT_TRUE(level().masks.empty());
    // The direct call reports whether a control took the key; the press after it sends the same
    // key through SDL's queue and the loop.
    EXPECT_FALSE(DesktopKeys::press(*engine, SDLK_q));
    pressKey(SDLK_q);
    EXPECT_TRUE(level().selectedMasks.empty());
    EXPECT_TRUE(DesktopKeys::press(*engine, SDLK_1)) << "a shown control takes its key";
    EXPECT_EQ(DesktopKeys::aliasesFor(SDLK_r), std::vector<std::string>{"reset"});
    EXPECT_TRUE(DesktopKeys::aliasesFor(SDLK_z).empty());
}

TEST_F(WindowedGame, AWindowWithoutFocusShowsThePausedVeilAndLosesItWithTheFocusBack) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    auto& renderer = devices->renderer();
    EXPECT_FALSE(renderer.pausedVeil());
    bool veiledAtPause = false;
    std::uint64_t drawnAtPause = 0;
    // Both values are noted before the focus event is queued, since the veil is gone again by the
    // time run() returns. The hook has to bring the focus back itself: the test is still inside
    // run(), which counts only steps made.
    loop->onPause([&] {
        veiledAtPause = renderer.pausedVeil();
        drawnAtPause = renderer.presented();
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    });
    const std::uint64_t drawnBefore = renderer.presented();
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(windowed->run(3), 3u);
    EXPECT_TRUE(veiledAtPause);
    EXPECT_EQ(drawnAtPause, drawnBefore + 1)
        << "the stopped picture is drawn once, veiled, as the pause begins";
    EXPECT_FALSE(renderer.pausedVeil()) << "the focus back, the veil goes";
}

TEST_F(WindowedGame, TheGameStandsStillWhileTheWindowIsAwayAndGoesOnWhenItIsBack) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    auto& audio = devices->audio();
    const engine::VoiceId voice = audio.createVoice();
    audio.play(voice, drawtest::gameAssets().clip("sounds/music"), true);
    // Exactly one channel must be playing the voice, as its number is what the mixer is asked
    // about below.
    ASSERT_EQ(audio.channelsOf(voice).size(), 1u);
    const int channel = audio.channelsOf(voice)[0];

    struct Away {
        const char* what;
        SDL_Event leave, back;
    };
    const Away cases[] = {
        {"focus", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"background", appEvent(SDL_APP_DIDENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const Away& c : cases) {
        // The hook writes into these by reference, so they start afresh and the hook is set again
        // for each way of leaving.
        int pauses = 0;
        std::uint64_t frameAtPause = 0;
        bool soundHeld = false;
        // The pause hook (the program saves here) sees the game and its sound standing still, and
        // brings the window back.
        loop->onPause([&] {
            ++pauses;
            frameAtPause = engine->frame();
            soundHeld = Mix_Paused(channel);
            push(c.back);
        });
        const std::uint64_t frameBefore = engine->frame();
        push(c.leave);
        EXPECT_EQ(windowed->run(10), 10u) << c.what;
        EXPECT_EQ(pauses, 1) << c.what;
        EXPECT_EQ(frameAtPause, frameBefore) << c.what << ": no step once the window was away";
        EXPECT_TRUE(soundHeld) << c.what;
        EXPECT_FALSE(Mix_Paused(channel)) << c.what << ": the sound goes on";
        // Time away adds nothing to the count: leaving at frame 100, the pause also sees 100, and
        // the ten steps asked for all come after the return and end at 110.
        EXPECT_EQ(engine->frame(), frameBefore + 10) << c.what;
    }
}

TEST(WindowedProgram, WithNoDisplayItSaysSoAndSuggestsHeadless) {
    test::ScratchFolder scratch;
    // The last argument makes this replace a driver set earlier. The x11 driver needs a display to
    // connect to, and with DISPLAY unset it finds none.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    const auto run = test::runTinct({"--frames", "5", "--data-dir", scratch.str()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(WindowedProgram, RunsInAWindowOnTheDummyDrivers) {
    test::ScratchFolder scratch;
    useDummyDrivers();
    // A window reads the scene's feed unless told otherwise: the sample feed, served here.
    const auto run = test::runTinct({"--frames", "30", "--demo-feed", "--data-dir", scratch.str()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("dummy video"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quit after 30 frames"), std::string::npos) << run.output;
}

// A player's window checks the content once its first frame is up: a broken later scene still
// stops the start, with its message, before that scene would load.
TEST(WindowedProgram, ABrokenSceneStopsTheStartRightAfterTheFirstFrame) {
    test::ScratchFolder scratch;
    useDummyDrivers();
    // The program runs on a copy, because the scene file is about to be damaged. The assets are
    // copied too, so that they lie beside the scenes as in the source tree.
    const std::filesystem::path content = scratch.path() / "content", source = TINCT_SOURCE_DIR;
    std::filesystem::create_directories(content);
    std::filesystem::copy(source / "scenes", content / "scenes", std::filesystem::copy_options::recursive);
    std::filesystem::copy(source / "assets", content / "assets", std::filesystem::copy_options::recursive);
    // Cutting the file short leaves it in place but ends its JSON midway, so it is the parser that
    // fails and not the search for the file.
    std::filesystem::resize_file(content / "scenes" / "MainMenu.json", 5000);

    const auto run = test::runTinct({"--frames", "30", "--scenes", (content / "scenes").string(),
                                     "--data-dir", (scratch.path() / "data").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    const auto shown = run.output.find("app: first frame shown");
    const auto fault = run.output.find("scenes/MainMenu.json: JSON syntax error");
    // Both messages must be found before their places are compared: npos is the largest value, so
    // a missing error would otherwise count as coming after the first frame.
    ASSERT_NE(shown, std::string::npos) << run.output;
    ASSERT_NE(fault, std::string::npos) << run.output;
    EXPECT_LT(shown, fault);
    EXPECT_NE(run.output.find("quit after 1 frames"), std::string::npos) << "no second frame\n" << run.output;
}

} // namespace
