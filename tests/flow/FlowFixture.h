/*
 * Sets up the state a flow test starts from and gives it helpers that reach the scenes by object
 * path. The constructor registers the component classes, clears the statics, points the shared
 * platform services at its own store and analytics, adds the scene texts and loads Boot; a test
 * then moves on to the scene it needs. From there press sends a button's onClick into UI_Manager
 * or GameManager, frames lets time pass, and the reading helpers show the outcome. Services and
 * statics belong to the whole process, so they are reset both before and after each test.
 */
#pragma once
// A running game for the flow tests: a real engine stepped at 60 frames per second, the real
// in-memory preference store, the analytics client, a headless application, and three small
// scenes (a first scene with the music player, the main menu and a game-play screen). Every
// static flag of the game starts cleared.

#include "ads/AdsComponents.h"
#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "base/RunState.h"
#include "core/CoreComponents.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"
#include "engine/components/UiSelection.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "motion/MotionComponents.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "shell/ShellComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace flowtest {

// Keeps the music player alive across every later load, as the game's first scene does.
inline const char* const bootScene = R"({
  "objects": [
    {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "MusicManager", "playMusic": "theme"}]}
  ]
})";

// Targets and args are object paths from the root, and the tests use the same paths. Renaming
// Canvas/Sound, for example, means changing the manager's onOffBttn1, the button's arg and the
// tests that name it.
inline const char* const mainMenuScene = R"({
  "objects": [
    {"name": "UI", "components": [{"type": "UI_Manager", "IsMainScreen": true, "onOffBttn1": "Canvas/Sound"}]},
    {"name": "Canvas", "children": [
      {"name": "Sound", "components": [{"type": "Image"},
        {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "SoundOnOff", "arg": "Canvas/Sound"}]}]},
      {"name": "Play", "components": [
        {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "PlayButton"}]}]},
      {"name": "Rate", "components": [
        {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "RateButton"}]}]}
    ]}
  ]
})";

// The manager comes first, so it is published before anything else is created.
inline const char* const gamePlayScene = R"({
  "objects": [
    {"name": "Manager", "components": [{"type": "AudioSource"}, {"type": "GameManager",
      "ui_Manager": "UI", "levelComplete": "Canvas/Panel", "mainCanvas": "Canvas", "refImageTopObj": "RefTop",
      "rotatingBeam": "Beam", "topDiamondPos": "Canvas/Top", "startDiamondPos": "Canvas/Start",
      "diamondPrefab": {"template": "Diamond"}, "rope": "Rope", "ropeHook": "Hook", "mainShape": "Shape",
      "continueBttnSound": "continue", "levelCompleteSound": "won", "continueBttn": "Canvas/Panel/Continue",
      "particlesPrefabe": {"template": "Burst"}}]},
    {"name": "UI", "components": [{"type": "UI_Manager", "IsgamePlayScreen": true,
      "levelComplete_DiamondText": "Canvas/Panel/Diamonds", "levelNumber_GamePlay": "Canvas/Level",
      "gameDiamondtext": "Canvas/Diamonds"}]},
    {"name": "Canvas", "children": [
      {"name": "Panel", "active": false, "components": [{"type": "Animator"}], "children": [
        {"name": "Diamonds", "components": [{"type": "Text"}]},
        {"name": "Continue", "components": [
          {"type": "Button", "onClick": [{"target": "Manager", "component": "GameManager", "op": "ContinueButton"}]}]},
        {"name": "Watch", "components": [
          {"type": "Button", "onClick": [{"target": "Manager", "component": "GameManager", "op": "WatchVideo_Button",
                                          "arg": "Canvas/Panel/NoVideo"}]}]},
        {"name": "NoVideo", "active": false}
      ]},
      {"name": "Level", "components": [{"type": "Text"}]},
      {"name": "Diamonds", "components": [{"type": "Text"}]},
      {"name": "Top", "position": [300, 500]},
      {"name": "Start", "position": [-100, -200]},
      {"name": "Skip", "components": [{"type": "SkipButtonScript"}], "children": [
        {"name": "ByVideo", "components": [
          {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "SkipBtn_WatchVideo",
                                          "arg": "Canvas/SkipNoVideo"}]}]},
        {"name": "ByDiamonds", "components": [
          {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "SkipBtn_SpendDiamonds"}]}]}
      ]},
      {"name": "SkipNoVideo", "active": false},
      {"name": "Home", "components": [
        {"type": "Button", "onClick": [{"target": "UI", "component": "UI_Manager", "op": "LoadHomeScene"}]}]}
    ]},
    {"name": "RefTop"},
    {"name": "Beam", "active": false},
    {"name": "Rope"},
    {"name": "Hook"},
    {"name": "Shape", "position": [1.5, -2.5], "components": [{"type": "Animator", "enabled": false}]}
  ],
  "templates": [
    {"name": "Diamond", "components": [{"type": "DiamondScript"}]},
    {"name": "Burst", "components": [{"type": "ParticleSystem"}]}
  ]
})";

// The statics of the game flow and of every layer below it.
inline void resetStatics() {
    engine::RunStateRegistry::makeAllFresh();
}

class FlowFixture : public ::testing::Test {
protected:
    // Runs anew for each test, so the register functions must bear being called again on the same
    // class registry. They come before addScene because the scene texts name these types.
    FlowFixture() {
        registerCoreComponents(engine::classes());
        registerMotionComponents(engine::classes());
        registerFlowComponents(engine::classes());
        registerAdsComponents(engine::classes());
        registerShellComponents(engine::classes());
        resetStatics();
        auto& s = platform::services();
        // Starts from default services, so nothing an earlier test installed stays. Only the store
        // and analytics are filled in; with no ad display, tests of the ad buttons take the "not
        // available" path.
        s = platform::Services{};
        s.prefs = prefs.get();
        s.analytics = &analytics;

        // These are the names the scene texts ask for in playMusic, levelCompleteSound and
        // continueBttnSound, so the clips are in place before any scene is added.
        assets.addSilentClip("theme", 60);
        assets.addSilentClip("won", 2);
        assets.addSilentClip("continue", 1);
        engine.setAssets(&assets);
        for (auto [name, text] : {std::pair{"Boot", bootScene}, std::pair{"MainMenu", mainMenuScene},
                                  std::pair{"GamePlay", gamePlayScene}}) {
            const std::string error = engine.addScene(name, text);
            EXPECT_EQ(error, "") << name;
        }
        // No frame is run here; a test that calls loadGamePlay at once leaves Boot before its
        // first frame, and the music player carries over.
        EXPECT_EQ(engine.loadSceneNow("Boot"), "");
    }
    // This body runs before the members are destroyed, so the shared services stop pointing at
    // prefs and analytics while both still exist. The engine goes later still, and anything its
    // teardown writes to the statics is cleared by the next constructor.
    ~FlowFixture() override {
        platform::services() = platform::Services{};
        resetStatics();
    }

    // A step lasts the engine's current frame length: at 60 a second, frames(30) is 0.5 s. A test
    // that calls setFrameSeconds changes what later calls here mean until it sets the length back.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    // A failed ASSERT leaves only this function, and the calling test goes on. Calling it again
    // within a test gives a fresh level.
    void loadGamePlay() {
        ASSERT_EQ(engine.loadSceneNow("GamePlay"), "");
        frames(1); // the start steps
    }

    // Fails the test for a wrong path but still returns null, as ASSERT cannot be used in a
    // function that returns a value. Inactive objects are found too, which shown relies on.
    engine::GameObject* object(const std::string& path) const {
        engine::GameObject* obj = engine.find(path);
        EXPECT_TRUE(obj) << "no object " << path;
        return obj;
    }
    // A missing object reads as not shown, but object has already failed the test by then, so a
    // mistyped path cannot pass for a hidden object.
    bool shown(const std::string& path) const {
        auto* obj = object(path);
        return obj && obj->activeSelf();
    }
    std::string label(const std::string& path) const {
        auto* obj = object(path);
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("(no label)");
    }
    // True means the button took the press, not that the operation did anything: a second press of
    // Continue returns true although the manager refuses it.
    bool press(const std::string& path) {
        auto* obj = object(path);
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->press();
    }
    // One source plays the theme, the level-complete sound and the Continue sound, so its
    // playCount covers all three and tests compare it with an earlier reading.
    engine::AudioSource& musicSource() const {
        return *engine.find("Music")->GetComponent<engine::AudioSource>();
    }
    // Needs GamePlay to be loaded. Each load brings a new manager, so call this again afterwards
    // instead of keeping the reference.
    GameManager& manager() const { return *GameManager::instance; }
    UI_Manager& ui() const { return *engine.find("UI")->GetComponent<UI_Manager>(); }

    // Reads what was saved, which a label may trail: a reward of 150 is stored at once while its
    // label shows 1 after the first frame.
    int stored(const char* key) const { return prefs->getInt(key); }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::JsonlAnalytics analytics; // in memory only
    platform::HeadlessApplication app;
    engine::MemoryAssetSource assets;
    // Declared last, so it is built after app, whose address it takes, and destroyed first, while
    // app, assets, analytics and prefs still exist. Keep it below them.
    engine::Engine engine{engine::Ports{.app = &app}};
};

} // namespace flowtest
