// The consent screen: the toggle flips its tick mark and the accept button together, a line says
// why accept does nothing while it cannot be pressed, accept stores "Accepted" = 1 and hands over
// to the menu's buttons. The game's own menu with the panel
// is tested in tests/app (ShellScenesTest).

#include "support/ShellFixture.h"

#include "engine/components/Button.h"
#include "shell/Activatebtns.h"
#include "shell/LockedButtonHint.h"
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

TEST_F(ConsentToggle, TheHintShowsInEveryFrameTheButtonCannotBePressedWhoeverChangesIt) {
    for (const bool pressableAtStart : {false, true}) {
        SCOPED_TRACE(pressableAtStart ? "pressable at start" : "locked at start");
        const std::string name = std::string("Hint") + (pressableAtStart ? "Open" : "Locked");
        // The hint starts the other way round from what the button calls for.
        addScene(name, std::string(R"({"objects": [
          {"name": "Accept", "components": [{"type": "Button", "interactable": )") +
                           (pressableAtStart ? "true" : "false") + R"(}]},
          {"name": "Line", "active": )" +
                           (pressableAtStart ? "true" : "false") + R"(},
          {"name": "Panel", "components": [{"type": "LockedButtonHint", "button": "Accept", "hint": "Line"}]}
        ]})");
        load(name);
        EXPECT_EQ(object("Line").activeSelf(), !pressableAtStart) << "right from the panel's start";
        auto* accept = object("Accept").GetComponent<engine::Button>();
        for (int flip = 0; flip < 3; ++flip) {
            accept->interactable = !accept->interactable;
            frame();
            EXPECT_EQ(object("Line").activeSelf(), !accept->interactable) << "flip " << flip;
        }
        engine::Destroy(&object("Accept"));
        frame();
        frame();
        EXPECT_FALSE(object("Line").activeSelf()) << "no button, nothing to explain";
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

} // namespace
