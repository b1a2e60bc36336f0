// The consent screen: the toggle flips its tick mark and the accept button together, accept
// stores "Accepted" = 1 and hands over to the menu's buttons, and the game's own menu keeps its
// buttons out of reach while the panel is up and leaves the panel away once consent is stored.

#include "ShellFixture.h"

#include "engine/components/Button.h"
#include "shell/Activatebtns.h"
#include "shell/toggleOnOff.h"

namespace {

using shelltest::ShellFixture;

std::string toggleScene(bool tickShown, bool acceptPressable) {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"objects": [
      {"name": "Tick", "active": )" +
           flag(tickShown) + R"(},
      {"name": "Accept", "components": [{"type": "Button", "interactable": )" +
           flag(acceptPressable) + R"(}]},
      {"name": "Toggle", "components": [{"type": "toggleOnOff", "myToggle": "Tick", "accepted": "Accept"}]}
    ]})";
}

class ConsentToggle : public ShellFixture {};

TEST_F(ConsentToggle, EachTapFlipsTickAndAcceptAndTwoTapsRestoreBoth) {
    struct Case {
        bool tickShown, acceptPressable;
    };
    // The two go together from a consistent start, and each flips on its own from any start.
    const Case cases[] = {{false, false}, {true, true}, {false, true}, {true, false}};
    int sceneNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tickShown << ", accept " << c.acceptPressable);
        const std::string name = "Toggle" + std::to_string(sceneNumber++);
        addScene(name, toggleScene(c.tickShown, c.acceptPressable));
        load(name);
        auto* toggle = object("Toggle").GetComponent<toggleOnOff>();
        auto* accept = object("Accept").GetComponent<engine::Button>();

        toggle->Call("ToggleClicked");
        EXPECT_EQ(object("Tick").activeSelf(), !c.tickShown);
        EXPECT_EQ(accept->interactable, !c.acceptPressable);
        toggle->Call("ToggleClicked");
        EXPECT_EQ(object("Tick").activeSelf(), c.tickShown);
        EXPECT_EQ(accept->interactable, c.acceptPressable);
        EXPECT_FALSE(toggleOnOff::isAgeToggled);
        EXPECT_FALSE(toggleOnOff::isPrivacyToggled);
    }
}

TEST_F(ConsentToggle, ActivatebtnsShowsItsGroupAndLeavesItShown) {
    addScene("Group", R"({"objects": [
      {"name": "Buttons", "active": false},
      {"name": "Reveal", "components": [{"type": "Activatebtns", "Btns": "Buttons"}]}
    ]})");
    load("Group");
    frame();
    EXPECT_FALSE(object("Buttons").activeSelf()) << "nothing shows the group before the scene asks";
    auto* reveal = object("Reveal").GetComponent<Activatebtns>();
    reveal->Call("EnableBtnz");
    EXPECT_TRUE(object("Buttons").activeSelf());
    reveal->Call("EnableBtnz");
    EXPECT_TRUE(object("Buttons").activeSelf());
}

// The game's main menu with its real scene file and pictures.
class ConsentMenu : public ShellFixture {
protected:
    ConsentMenu() { useGameContent(); }

    bool panelUp() {
        engine::GameObject* panel = engine.find("Canvas/ConsentPanel");
        return panel && !panel->isDestroyed() && panel->activeInHierarchy();
    }
    bool buttonsShown() { return object("Canvas/MenuButtons").activeInHierarchy(); }
    engine::Button& acceptButton() {
        return *object("Canvas/ConsentPanel/AcceptButton").GetComponent<engine::Button>();
    }
    bool tickShown() { return object("Canvas/ConsentPanel/Toggle/Tick").activeSelf(); }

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

TEST_F(ConsentMenu, AcceptIsPressableOnlyWhileTheToggleIsTicked) {
    load("MainMenu");
    frame();
    EXPECT_FALSE(tickShown());
    EXPECT_FALSE(acceptButton().interactable);

    EXPECT_EQ(tapOn("Canvas/ConsentPanel/AcceptButton"), &object("Canvas/ConsentPanel/AcceptButton"));
    frame();
    EXPECT_FALSE(prefs->hasKey("Accepted")) << "accept pressed before the toggle was ticked";
    EXPECT_TRUE(panelUp());

    tapOn("Canvas/ConsentPanel/Toggle");
    EXPECT_TRUE(tickShown());
    EXPECT_TRUE(acceptButton().interactable);
    tapOn("Canvas/ConsentPanel/Toggle");
    EXPECT_FALSE(tickShown());
    EXPECT_FALSE(acceptButton().interactable);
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

} // namespace
