// The back key quits at once in a scene that holds QuitAPP, and nowhere else, except while an
// own interstitial is on screen: then the key closes that, and the next press quits.

#include "support/ShellFixture.h"

#include "ads/CP_AdsManager.h"

namespace {

using shelltest::ShellFixture;

class BackKeyQuit : public ShellFixture {};

TEST_F(BackKeyQuit, QuitsInTheFrameTheKeyWentDownOnlyWhereQuitAPPRuns) {
    struct Case {
        const char* what;
        const char* scene;
        bool pressBack;
        int quits;
    };
    // The first row is the one that quits; each of the others takes away one condition: the key,
    // the component, its active object or its enabled flag.
    const Case cases[] = {
        {"back key, QuitAPP running",
         R"({"objects": [{"name": "Shell", "components": [{"type": "QuitAPP"}]}]})", true, 1},
        {"no key, QuitAPP running",
         R"({"objects": [{"name": "Shell", "components": [{"type": "QuitAPP"}]}]})", false, 0},
        {"back key, no QuitAPP", R"({"objects": [{"name": "Shell"}]})", true, 0},
        {"back key, QuitAPP's object hidden",
         R"({"objects": [{"name": "Shell", "active": false, "components": [{"type": "QuitAPP"}]}]})", true,
         0},
        {"back key, QuitAPP switched off",
         R"({"objects": [{"name": "Shell", "components": [{"type": "QuitAPP", "enabled": false}]}]})", true,
         0},
    };
    int sceneNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new application for each case starts its count of quit requests at zero, so the
        // expected numbers need no offset from earlier rows.
        platform::HeadlessApplication fresh;
        useApp(&fresh);
        const std::string name = "Scene" + std::to_string(sceneNumber++);
        addScene(name, c.scene);
        load(name);
        frames(3);
        EXPECT_EQ(fresh.quitRequests(), 0) << "quit before the key";
        // The key is pressed before the frame is run, so that very frame has to act on it.
        if (c.pressBack) input.pressBack();
        frame();
        EXPECT_EQ(fresh.quitRequests(), c.quits) << "in the key's frame";
        frames(3);
        EXPECT_EQ(fresh.quitRequests(), c.quits) << "later frames: the key counts once";
        // Must come before the end of the pass, where the case's own application is destroyed.
        useApp(&app);
    }
}

TEST_F(BackKeyQuit, EachPressQuitsAgainAndNoApplicationMeansNothingHappens) {
    addScene("Shell", R"({"objects": [{"name": "Shell", "components": [{"type": "QuitAPP"}]}]})");
    load("Shell");
    input.pressBack();
    frame();
    // A frame separates the two presses, so each is a key press of its own and the count reaches
    // 2.
    input.pressBack();
    frame();
    EXPECT_EQ(app.quitRequests(), 2);

    // The count is read from the fixture's application, which is no longer in use, so it must stay
    // at 2.
    useApp(nullptr);
    input.pressBack();
    frame(); // quietly nothing
    EXPECT_EQ(app.quitRequests(), 2);
}

TEST_F(BackKeyQuit, WhileAnOwnInterstitialIsOnScreenTheKeyClosesItInsteadOfQuitting) {
    addScene("Shell", R"({"objects": [
      {"name": "Shell", "components": [{"type": "QuitAPP"}]},
      {"name": "CP", "components": [{"type": "CP_AdsManager"}],
       "children": [{"name": "Unused"}, {"name": "Banner"}, {"name": "Interstitial"}]}]})");
    load("Shell");
    // The flag is set by hand, so no ad has to be loaded or shown to reach this state.
    CP_AdsManager::InterstitialShowed = true; // as showing one leaves it
    input.pressBack();
    frame();
    EXPECT_EQ(app.quitRequests(), 0);
    // The mark follows the key's frame, so the half second is counted from the press.
    markTime();
    runUntil(0.5);
    EXPECT_FALSE(CP_AdsManager::InterstitialShowed) << "closed half a second after the key";
    // With the interstitial closed, the same key in the same scene reaches QuitAPP again and makes
    // the first quit request.
    input.pressBack();
    frame();
    EXPECT_EQ(app.quitRequests(), 1);
}

} // namespace
