// The screen set-up on every enable: the consent panel by the stored "Accepted", the sleep
// setting, 60 frames per second and the camera's aspect from the screen's pixel size.

#include "support/ShellFixture.h"

#include "engine/components/Camera.h"
#include "shell/PotraitKroScreneko.h"

#include <optional>

namespace {

using engine::SleepTimeout;
using shelltest::ShellFixture;

// The camera starts at aspect 0, which no real screen gives, so a test can tell an aspect that was
// set from one left alone. The panel and next start as the caller asks, so that both a change and
// the lack of one can be seen.
std::string screenScene(bool isConsent, bool sleepTime_On, bool panelShown, bool nextShown) {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "aspect": 0}]},
      {"name": "Panel", "active": )" +
           flag(panelShown) + R"(},
      {"name": "Next", "active": )" +
           flag(nextShown) + R"(},
      {"name": "Screen", "components": [{"type": "PotraitKroScreneko", "isConsent": )" +
           flag(isConsent) + R"(, "consentObj": "Panel", "consentNext": "Next", "sleepTime_On": )" +
           flag(sleepTime_On) + R"(}]}
    ]})";
}

class ScreenSetup : public ShellFixture {
protected:
    float cameraAspect() { return object("Camera").GetComponent<engine::Camera>()->aspect; }
    bool shown(const char* path) { return object(path).activeSelf(); }
    // Numbers the scenes within one test, since a test may load several and each is added under
    // its own name: Screen0, Screen1 and so on.
    int sceneNumber = 0;

    void loadScreen(bool isConsent, bool sleepTime_On, bool panelShown, bool nextShown) {
        const std::string name = "Screen" + std::to_string(sceneNumber++);
        addScene(name, screenScene(isConsent, sleepTime_On, panelShown, nextShown));
        load(name);
    }
};

TEST_F(ScreenSetup, TheConsentPanelFollowsTheStoredAcceptedOnlyWhenTheScreenManagesIt) {
    struct Case {
        const char* what;
        bool isConsent;
        std::optional<int> accepted; // absent: nothing stored
        bool panelBefore, nextBefore;
        bool panelAfter, nextAfter;
    };
    // Where the screen manages consent, the panel starts opposite to its expected end, so doing
    // nothing fails the row. Where it does not, before and after are equal. An accepted value
    // shows next, but a missing one does not hide it: the fourth row keeps it shown.
    const Case cases[] = {
        {"accepted 1: panel hidden, next shown", true, 1, true, false, false, true},
        {"any value but 0 counts as accepted", true, 7, true, false, false, true},
        {"nothing stored: panel shown, next left alone", true, std::nullopt, false, false, true, false},
        {"nothing stored, next already shown: left shown", true, std::nullopt, false, true, true, true},
        {"0 stored reads as not accepted", true, 0, false, false, true, false},
        {"not managing consent, accepted: nothing touched", false, 1, true, false, true, false},
        {"not managing consent, nothing stored: left alone", false, std::nullopt, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty store of its own, so a value from one row cannot reach the next.
        auto store = platform::SqlitePreferenceStore::openInMemory();
        platform::services().prefs = store.get();
        if (c.accepted) store->setInt("Accepted", *c.accepted);
        // The frame rate and sleep setting start away from the values expected below, so 60 and
        // NeverSleep have to come from this load.
        app.setTargetFrameRate(30);
        app.setSleepTimeout(SleepTimeout::SystemSetting);

        loadScreen(c.isConsent, true, c.panelBefore, c.nextBefore);
        EXPECT_EQ(shown("Panel"), c.panelAfter);
        EXPECT_EQ(shown("Next"), c.nextAfter);
        // The rest of the set-up runs whether or not the screen manages consent.
        EXPECT_EQ(app.sleepTimeout(), SleepTimeout::NeverSleep);
        EXPECT_EQ(app.targetFrameRate(), 60);
        EXPECT_FLOAT_EQ(cameraAspect(), 9.0f / 16.0f);
        // The services hold a plain pointer to the case's store, which is destroyed at the end of
        // this pass, so they must be pointed back at the fixture's store first.
        platform::services().prefs = prefs.get();
    }
}

TEST_F(ScreenSetup, SleepFollowsTheSettingEitherWay) {
    for (bool sleepTime_On : {true, false}) {
        SCOPED_TRACE(sleepTime_On ? "kept awake" : "device's own setting");
        // Starts from the opposite setting, so sleepTime_On false has to put SystemSetting back
        // actively, not just refrain from keeping the screen awake.
        app.setSleepTimeout(sleepTime_On ? SleepTimeout::SystemSetting : SleepTimeout::NeverSleep);
        loadScreen(false, sleepTime_On, false, false);
        EXPECT_EQ(app.sleepTimeout(), sleepTime_On ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting);
    }
}

TEST_F(ScreenSetup, EveryEnableReadsAcceptedAfresh) {
    loadScreen(true, false, false, false);
    EXPECT_TRUE(shown("Panel"));
    EXPECT_FALSE(shown("Next"));

    // The scene stays loaded while the stored value changes, so a value remembered from the first
    // enable would leave the panel up.
    prefs->setInt("Accepted", 1);
    auto* screen = object("Screen").GetComponent<PotraitKroScreneko>();
    screen->setEnabled(false);
    frame();
    screen->setEnabled(true);
    // Checked with no frame in between: the panels are switched during the enable, not in a later
    // update.
    EXPECT_FALSE(shown("Panel"));
    EXPECT_TRUE(shown("Next"));
}

TEST_F(ScreenSetup, WithoutAStoreThePanelAsksAndWithoutAnApplicationOnlyThePanelsChange) {
    // With no store to ask, the answer counts as not accepted, so the hidden panel must appear.
    platform::services().prefs = nullptr;
    loadScreen(true, true, false, true);
    EXPECT_TRUE(shown("Panel"));

    platform::services().prefs = prefs.get();
    prefs->setInt("Accepted", 1);
    // The store is back and holds 1, so the panels still have to change although there is no
    // application to set up.
    useApp(nullptr);
    loadScreen(true, true, true, false);
    EXPECT_FALSE(shown("Panel"));
    EXPECT_TRUE(shown("Next"));
    EXPECT_FLOAT_EQ(cameraAspect(), 0); // nothing to take a screen size from
}

// Each parameter is a screen width and height in pixels, then the aspect expected from them.
class ScreenAspect : public ScreenSetup, public ::testing::WithParamInterface<std::tuple<int, int, float>> {};

TEST_P(ScreenAspect, TheCameraTakesTheRatioDividedByItsMultiplier) {
    const auto [width, height, aspect] = GetParam();
    platform::HeadlessApplication phone(
        platform::HeadlessApplication::Settings{"com.tinct.game", {width, height}});
    useApp(&phone);
    loadScreen(false, false, false, false);
    EXPECT_FLOAT_EQ(cameraAspect(), aspect);
    // The phone is a local object, so the fixture's application must be back in use before it goes
    // out of scope. The check above is an EXPECT, so this line is reached even when it fails.
    useApp(&app);
}

// For 1080 x 2340 both sides divide by 180, giving 6:13. For 1125 x 2436 the plain quotient is
// about 0.46182 against 0.46154 for 6/13, too far apart for EXPECT_FLOAT_EQ, so that row passes
// only if the ratio is rounded to whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAspect,
    ::testing::Values(std::tuple{1080, 1920, 9.0f / 16.0f}, std::tuple{1080, 2340, 6.0f / 13.0f},
                      std::tuple{1440, 3120, 6.0f / 13.0f}, std::tuple{1920, 1080, 16.0f / 9.0f},
                      std::tuple{1125, 2436, 6.0f / 13.0f}, // 6.0037 counts as 6
                      std::tuple{1536, 2048, 3.0f / 4.0f}, std::tuple{1080, 1080, 1.0f}));

} // namespace
