// The desktop application: app store links become the store's web page (and nothing else is
// opened but web links), package names that are not Android's are refused, the game pauses and
// resumes with the window and the app's life, the screen is the logical portrait one, and the
// sleep setting reaches the system.

#include "SdlEvents.h"
#include "support/LogCapture.h"

#include "base/Log.h"
#include "platform/sdl/SdlApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SdlApplication;
using namespace sdltest;

// Drives SdlApplication directly and compares three records with what is expected: the links its
// URL opener was given, the state it reports and the log lines it wrote. The opener from app()
// only writes into the fixture, so no browser starts. Events are built by hand and passed to
// handle(), not sent through SDL's queue, so most tests need no window. The sleep test alone opens
// the dummy devices. An application from app() points back into the fixture and must not outlive
// it.
class SdlApplicationTest : public ::testing::Test {
protected:
    // Applications made by one test share handedToSystem and log, because the opener captures the
    // fixture and not the application. A test that makes several has to clear the lists or look
    // only at their ends.
    SdlApplication app(std::string storePage = SdlApplication::defaultStorePage) {
        SdlApplication::Settings s;
        s.storePage = std::move(storePage);
        s.openUrl = [this](const std::string& url) {
            handedToSystem.push_back(url);
            // Reports success, so a link missing from the list was refused before the opener was
            // reached.
            return true;
        };
        return SdlApplication(std::move(s));
    }

    std::vector<std::string> handedToSystem;
    test::LogCapture log;
    // Bound to the capture's own lines, so log has to be declared before it.
    std::vector<std::string>& logLines = log.lines;
};

TEST_F(SdlApplicationTest, StoreLinksOpenTheStoresWebPageForThePackage) {
    SdlApplication a = app();
    a.openUri("market://details?id=" + a.packageId());
    a.openUri("market://details?id=com.maker.other_game2");
    // The id is taken out of the link and put at the end of the default store page.
    EXPECT_EQ(handedToSystem, (std::vector<std::string>{
                                  "https://play.google.com/store/apps/details?id=com.tinct.game",
                                  "https://play.google.com/store/apps/details?id=com.maker.other_game2",
                              }));
    EXPECT_EQ(a.openedUris(), (std::vector<std::string>{"market://details?id=com.tinct.game",
                                                        "market://details?id=com.maker.other_game2"}))
        << "the links are kept as the game asked for them";

    // This second application adds to the same list, hence back() below. Its page is a plain
    // prefix: the id follows the closing slash with nothing put between.
    SdlApplication elsewhere = app("https://store.example/app/");
    elsewhere.openUri("market://details?id=com.tinct.game");
    EXPECT_EQ(handedToSystem.back(), "https://store.example/app/com.tinct.game")
        << "the store page is a setting";
}

TEST_F(SdlApplicationTest, WhatIsNotAStoreOrWebLinkIsNeverHandedToTheSystem) {
    struct Case {
        std::string uri;
        bool opened;
    };
    // An accepted id has at least two parts joined by dots, each starting with a letter: "a.b"
    // passes, while "com" and "com..tinct" do not. The whole rest of the link has to fit, so a
    // good id followed by a space, "&", ";", "$" or a newline is refused and not cut short.
    const Case cases[] = {
        {"market://details?id=com.tinct.game", true},
        {"market://details?id=a.b", true},
        {"https://example.com/page?x=1", true},
        {"http://example.com/", true},
        {"market://details?id=", false},
        {"market://details?id=com", false}, // one part only
        {"market://details?id=com.", false},
        {"market://details?id=.com.tinct", false},
        {"market://details?id=com..tinct", false},
        {"market://details?id=1com.tinct", false}, // a part starting with a digit
        {"market://details?id=com._tinct", false}, // or an underscore
        {"market://details?id=com.tinct game", false},
        {"market://details?id=com.tinct&referrer=x", false},
        {"market://details?id=com.tinct;rm -rf ~", false},
        {"market://details?id=com.tinct$(reboot)", false},
        {"market://details?id=com/tinct.game", false},
        {"market://details?id=com.tinct\n", false},
        {"market://search?q=tinct", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new application for each case keeps openedUris() down to this one link; the fixture's
        // two lists are shared and are cleared by hand.
        SdlApplication a = app();
        handedToSystem.clear();
        logLines.clear();
        a.openUri(c.uri);
        EXPECT_EQ(handedToSystem.size(), c.opened ? 1u : 0u) << "'" << c.uri << "'";
        // Refused links are recorded too, even the empty one.
        EXPECT_EQ(a.openedUris(), std::vector<std::string>{c.uri});
        if (!c.opened) {
            EXPECT_EQ(logLines.size(), 1u) << "'" << c.uri << "': one line says why";
        }
    }
}

TEST_F(SdlApplicationTest, PausesWhileTheWindowIsAwayAndResumesWhenItIsBack) {
    struct Step {
        const char* what;
        SDL_Event event;
        bool paused;
    };
    // One application takes these steps in order, so each expected value depends on the steps
    // before it. Being minimised and being in the background each hold the pause on their own:
    // gaining focus does not end the first, and restoring the window does not end the second.
    const Step steps[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"focus back", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"focused while still minimised", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), true},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), false},
        {"the app about to go to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"in the background", appEvent(SDL_APP_DIDENTERBACKGROUND), true},
        {"window restored while the app is in the background", windowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {"back in the foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), false},
    };
    SdlApplication a = app();
    EXPECT_FALSE(a.isPaused()) << "a new window plays";
    for (const Step& s : steps) {
        a.handle(s.event);
        EXPECT_EQ(a.isPaused(), s.paused) << s.what;
    }
    // Losing the window or going to the background is no request to quit.
    EXPECT_FALSE(a.quitRequested());
}

TEST_F(SdlApplicationTest, TheSystemAndTheWindowCanAskToQuit) {
    // Each event gets a new application, so a request left by one cannot make the next pass.
    for (const SDL_Event& e :
         {appEvent(SDL_QUIT), windowEvent(SDL_WINDOWEVENT_CLOSE), appEvent(SDL_APP_TERMINATING)}) {
        SdlApplication a = app();
        a.handle(e);
        EXPECT_TRUE(a.quitRequested()) << e.type;
    }
    SdlApplication a = app();
    a.quit();
    EXPECT_TRUE(a.quitRequested());
}

TEST_F(SdlApplicationTest, TheGameSeesThePortraitLogicalScreen) {
    SdlApplication a = app();
    EXPECT_EQ(a.screenSize(), (engine::ScreenSize{1080, 1920}));
    EXPECT_EQ(a.orientation(), engine::Orientation::Portrait);
    a.setTargetFrameRate(60);
    EXPECT_EQ(a.targetFrameRate(), 60);
    // Zero leaves the 60 set above in place.
    a.setTargetFrameRate(0);
    EXPECT_EQ(a.targetFrameRate(), 60) << "no frame rate is no change";
}

TEST_F(SdlApplicationTest, TheSleepSettingReachesTheSystem) {
    auto devices = openDevices(); // the screen saver is the video system's
    ASSERT_TRUE(devices);
    // A reference into devices, which has to live until the last check.
    SdlApplication& a = devices->app();
    // SDL turns the screen saver off when video starts unless told otherwise, so this line also
    // covers how the devices are opened.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's own setting until the game asks";
    a.setSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_EQ(a.sleepTimeout(), engine::SleepTimeout::NeverSleep);
    a.setSleepTimeout(engine::SleepTimeout::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

} // namespace
