// The shell's components in the game's own scenes and pictures, which name every layer's
// classes: the main menu's consent panel keeps the menu's buttons out of reach while it is up and
// stays away once consent is stored, the back key quits from the menu and the game-play scene, and
// the level-complete burst removes itself.

#include "support/ShellFixture.h"

#include "app/program/GameComponents.h"
#include "engine/components/Button.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/Text.h"

namespace {

using shelltest::ShellFixture;

class ShellInGameScenes : public ShellFixture {
protected:
    ShellInGameScenes() {
        registerGameComponents(engine::classes());
        useGameContent();
    }
};

// The game's main menu with its real scene file and pictures.
class ConsentMenu : public ShellInGameScenes {
protected:
    bool panelUp() {
        engine::GameObject* panel = engine.find("Canvas/ConsentPanel");
        return panel && !panel->isDestroyed() && panel->activeInHierarchy();
    }
    bool buttonsShown() { return object("Canvas/MenuButtons").activeInHierarchy(); }
    engine::Button& acceptButton() {
        return *object("Canvas/ConsentPanel/AcceptButton").GetComponent<engine::Button>();
    }
    bool tickShown() { return object("Canvas/ConsentPanel/Toggle/Tick").activeSelf(); }
    // The line that says why accept does nothing.
    bool tickFirstShown() { return object("Canvas/ConsentPanel/TickFirst").activeInHierarchy(); }

    static constexpr const char* play = "Canvas/MenuButtons/PlayButton";
    static constexpr const char* blocker = "Canvas/ConsentPanel/Blocker";
};

TEST_F(ConsentMenu, AFreshInstallShowsThePanelOverTheMenuAndNothingBelowItTakesATap) {
    load("MainMenu");
    frame();
    EXPECT_TRUE(panelUp());
    EXPECT_FALSE(buttonsShown());

    // Even with the menu's buttons on screen under it, every tap that misses the panel's
    // controls ends on the blocker.
    object("Canvas/MenuButtons").SetActive(true);
    runUntil(2); // the play button's fade is over: it could take a press
    for (const char* path : {play, "Canvas/MenuButtons/RateButton", "Canvas/MenuButtons/SoundButton"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(tapOn(path), &object(blocker));
    }
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_TRUE(app.openedUris().empty()) << "the rate button was pressed through the panel";
    EXPECT_TRUE(AppController::isSound) << "the sound button was pressed through the panel";
}

TEST_F(ConsentMenu, AcceptIsPressableOnlyWhileTheToggleIsTickedAndALineSaysSoMeanwhile) {
    load("MainMenu");
    frame();
    EXPECT_FALSE(tickShown());
    EXPECT_FALSE(acceptButton().interactable);
    EXPECT_TRUE(tickFirstShown());
    EXPECT_NE(object("Canvas/ConsentPanel/TickFirst").GetComponent<engine::Text>()->text.find("I agree"),
              std::string::npos)
        << "the line names the box to tick";

    EXPECT_EQ(tapOn("Canvas/ConsentPanel/AcceptButton"), &object("Canvas/ConsentPanel/AcceptButton"));
    frame();
    EXPECT_FALSE(prefs->hasKey("Accepted")) << "accept pressed before the toggle was ticked";
    EXPECT_TRUE(panelUp());
    EXPECT_TRUE(tickFirstShown());

    // The line follows the button in the very frame the toggle's tap is taken in.
    tapOn("Canvas/ConsentPanel/Toggle");
    EXPECT_TRUE(tickShown());
    EXPECT_TRUE(acceptButton().interactable);
    EXPECT_FALSE(tickFirstShown());
    tapOn("Canvas/ConsentPanel/Toggle");
    EXPECT_FALSE(tickShown());
    EXPECT_FALSE(acceptButton().interactable);
    EXPECT_TRUE(tickFirstShown());
    tapOn("Canvas/ConsentPanel/AcceptButton");
    frame();
    EXPECT_FALSE(prefs->hasKey("Accepted"));
}

TEST_F(ConsentMenu, AcceptStoresConsentRemovesThePanelAndShowsTheMenuButtons) {
    load("MainMenu");
    frame();
    tapOn("Canvas/ConsentPanel/Toggle");
    tapOn("Canvas/ConsentPanel/AcceptButton"); // the panel goes at the end of this frame
    EXPECT_EQ(prefs->getInt("Accepted"), 1);
    EXPECT_FALSE(engine.find("Canvas/ConsentPanel"));
    EXPECT_TRUE(buttonsShown());

    // The play button fades in and takes a press once the fade is over.
    markTime();
    runUntil(1.7);
    EXPECT_EQ(tapOn(play), &object(play));
    frame();
    EXPECT_EQ(engine.activeSceneName(), "GamePlay");
}

TEST_F(ConsentMenu, WithConsentStoredThePanelStaysAwayOnEveryVisit) {
    prefs->setInt("Accepted", 1);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(testing::Message() << "visit " << visit);
        load("MainMenu");
        frame();
        EXPECT_FALSE(panelUp());
        EXPECT_TRUE(buttonsShown());
        EXPECT_EQ(app.sleepTimeout(), engine::SleepTimeout::NeverSleep);
        EXPECT_EQ(app.targetFrameRate(), 60);
    }
}

class BackKeyQuit : public ShellInGameScenes {};

TEST_F(BackKeyQuit, TheMenuAndTheGamePlaySceneQuitOnTheBackKey) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        platform::HeadlessApplication fresh;
        useApp(&fresh);
        load(scene);
        frames(2);
        input.pressBack();
        frame();
        EXPECT_EQ(fresh.quitRequests(), 1);
        useApp(&app);
    }
}

class SelfRemoval : public ShellInGameScenes {};

TEST_F(SelfRemoval, TheLevelCompleteBurstRemovesItselfOnceItsParticlesAreGone) {
    const engine::ScenePrototype* gamePlay = engine.prototype("GamePlay");
    ASSERT_TRUE(gamePlay);
    const engine::GameObject* burstTemplate = gamePlay->findTemplate("Burst");
    ASSERT_TRUE(burstTemplate);

    engine::Ref<engine::GameObject> burst = engine.Instantiate(*burstTemplate);
    auto* effect = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(effect);
    markTime();
    runUntil(1.2);
    ASSERT_TRUE(burst) << "gone while its particles still fly";
    EXPECT_FALSE(effect->particles().empty());
    runUntil(1.45);
    EXPECT_TRUE(burst);
    EXPECT_TRUE(effect->particles().empty());
    runUntil(1.55);
    EXPECT_FALSE(burst);
}

} // namespace
