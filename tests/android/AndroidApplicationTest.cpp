// The application's Android side in a real Java VM over stand-ins for Android's activity, intent
// and URI: links opened as ACTION_VIEW intents that the activity starts (or, with no app to take
// them, nothing), links refused before Java, quit through the activity's finish.

#include "platform/android/AndroidApplication.h"
#include "android/AndroidFixture.h"
#include "platform/headless/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string uriParse = "Uri.parse";
const std::string startActivity = "Activity.startActivity";
const std::string finish = "Activity.finish";

// Each test drives app and then looks in up to three places: device for what reached Java, window
// for what was passed on to the wrapped application, and the log for the reason when nothing
// opened.
class AndroidApplicationTest : public test::AndroidFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line dereferences the inherited activity.
        test::AndroidFixture::SetUp();
        app.emplace(window, *activity);
    }
    // Declared before app, which is built on it: members are destroyed in reverse order, so the
    // window outlives the wrapper.
    platform::HeadlessApplication window;
    // Optional so that construction can wait for SetUp, when the activity can be dereferenced.
    std::optional<platform::AndroidApplication> app;
};

TEST_F(AndroidApplicationTest, AStoreLinkOpensInTheStoreApp) {
    device.addViewerFor("market");
    app->openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.lastViewed(), "market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.calls(uriParse), 1);
    EXPECT_EQ(device.calls(startActivity), 1);
    EXPECT_TRUE(logged("app: open market://details?id=com.maker.puzzle"));
    EXPECT_TRUE(window.openedUris().empty()) << "the link went to the activity, not to the window";
}

TEST_F(AndroidApplicationTest, AStoreLinkWithNoAppToOpenItOpensNothing) {
    device.addViewerFor("https");
    app->openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.lastViewed(), "");
    // The count is 1 although nothing opened: the missing viewer shows up as an exception from
    // startActivity, not through a check made beforehand. A call that throws is still counted.
    EXPECT_EQ(device.calls(startActivity), 1);
    EXPECT_TRUE(logged(
        "android: startActivity threw android.content.ActivityNotFoundException: No Activity found "
        "to handle Intent { act=android.intent.action.VIEW dat=market://details?id=com.maker.puzzle }"));
    EXPECT_TRUE(logged("app: no app opens market://details?id=com.maker.puzzle; nothing opened"));

    // The same app object is used again, so an exception left over from the failed link would show
    // here.
    device.addViewerFor("market");
    app->openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.lastViewed(), "market://details?id=com.maker.puzzle") << "the next link still opens";
}

TEST_F(AndroidApplicationTest, AWebLinkOpensInTheBrowser) {
    device.addViewerFor("https");
    app->openUri("https://maker.example/privacy");
    EXPECT_EQ(device.lastViewed(), "https://maker.example/privacy");
}

// Refused before Java: a store link whose package is not a package name, and every link that is
// neither a store nor a web link.
class AndroidApplicationRefused : public AndroidApplicationTest,
                                  public ::testing::WithParamInterface<std::string> {};

// Viewers are registered for market, https, intent and file, so for links of those schemes an
// empty lastViewed cannot be put down to a missing viewer. The zero count for Uri.parse shows that
// the refusal comes before the first step of building an intent.
TEST_P(AndroidApplicationRefused, NeverReachesJava) {
    device.addViewerFor("market");
    device.addViewerFor("https");
    device.addViewerFor("intent");
    device.addViewerFor("file");
    app->openUri(GetParam());
    EXPECT_EQ(device.calls(uriParse), 0);
    EXPECT_EQ(device.calls(startActivity), 0);
    EXPECT_EQ(device.lastViewed(), "");
    // Only the common start of the message is checked, since the rest varies with the link.
    EXPECT_TRUE(logged("app: not opening "));
}

// The market cases each break the package name differently: com.maker&referrer=x carries a second
// query parameter, com.maker puzzle contains a space, and puzzle has no dot, whereas
// com.maker.puzzle is accepted in the tests above.
INSTANTIATE_TEST_SUITE_P(Links, AndroidApplicationRefused,
                         ::testing::Values("market://details?id=", "market://details?id=com.maker&referrer=x",
                                           "market://details?id=com.maker puzzle",
                                           "market://details?id=puzzle",
                                           "intent://scan/#Intent;scheme=zxing;end", "file:///sdcard/save.db",
                                           "javascript:alert(1)", ""),
                         test::numberedCase);

// Fails the two Java steps in turn. When Uri.parse throws, startActivity must not be tried, so its
// count stays 0; when startActivity throws, the link has already been parsed.
TEST_F(AndroidApplicationTest, AnActivityThatThrowsOpensNothingAndLeavesNothingPending) {
    device.addViewerFor("market");
    device.failCalls(uriParse, "bad uri");
    app->openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.calls(startActivity), 0);
    EXPECT_TRUE(logged("android: Uri.parse threw java.lang.SecurityException: bad uri"));

    // The viewer is registered again after the reset, so the second half fails because of
    // startActivity alone.
    device.reset();
    device.addViewerFor("market");
    // This exception fails even when asked for its description, so the log has to fall back on a
    // fixed sentence.
    device.failCalls(startActivity, test::StandInDevice::unprintable);
    app->openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.lastViewed(), "");
    EXPECT_TRUE(logged("android: startActivity threw an exception that could not describe itself"));
}

TEST_F(AndroidApplicationTest, WithoutAnActivityNoLinkOpens) {
    // The VM is real and only the activity is null. It is a named local declared before
    // noActivity, so it outlives the application built on it.
    const platform::CurrentActivity none(test::TestJavaVm::vm(), nullptr);
    platform::AndroidApplication noActivity(window, none);
    device.addViewerFor("market");
    noActivity.openUri("market://details?id=com.maker.puzzle");
    EXPECT_EQ(device.calls(uriParse), 0);
    EXPECT_EQ(device.calls(startActivity), 0);
    EXPECT_TRUE(logged("app: not opening market://details?id=com.maker.puzzle: no current activity"));
}

// Quit has two effects with different rules: each call is passed to the window, but finish is
// called only the first time. After two calls the window has counted 2 and the device still 1.
TEST_F(AndroidApplicationTest, QuitEndsTheLoopAndFinishesTheActivityOnce) {
    EXPECT_FALSE(app->quitRequested());
    app->quit();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(window.quitRequests(), 1);
    EXPECT_EQ(device.calls(finish), 1);
    app->quit();
    EXPECT_EQ(window.quitRequests(), 2);
    EXPECT_EQ(device.calls(finish), 1) << "finish is asked once";
}

// The loop's end must not depend on Java: quitRequested is true even though finish threw, and the
// exception ends up in the log.
TEST_F(AndroidApplicationTest, QuitEndsTheLoopWhenFinishThrows) {
    device.failCalls(finish, "finishing twice");
    app->quit();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(device.calls(finish), 1);
    EXPECT_TRUE(logged("android: finish threw java.lang.SecurityException: finishing twice"));
}

TEST_F(AndroidApplicationTest, QuitWithoutAnActivityEndsTheLoopOnly) {
    const platform::CurrentActivity none(test::TestJavaVm::vm(), nullptr);
    platform::AndroidApplication noActivity(window, none);
    noActivity.quit();
    EXPECT_TRUE(noActivity.quitRequested());
    EXPECT_EQ(device.calls(finish), 0);
    EXPECT_TRUE(logged("app: quit without finishing the activity: no current activity"));
}

// Everything else is the window's.
TEST_F(AndroidApplicationTest, TheRestIsTheWindows) {
    // State is checked in both directions: orientation and pause are set on the window and read
    // through app, while frame rate and sleep timeout are set through app and read from both, so a
    // copy kept only in the wrapper would fail.
    window.setOrientation(engine::Orientation::LandscapeLeft);
    window.setPaused(true);
    app->setTargetFrameRate(30);
    app->setSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(window.targetFrameRate(), 30);
    EXPECT_EQ(app->targetFrameRate(), 30);
    EXPECT_EQ(window.sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(app->sleepTimeout(), engine::SleepTimeout::NeverSleep);
    // The test sets neither the package id nor the screen size, so these are the values the
    // headless window starts with.
    EXPECT_EQ(app->packageId(), "com.tinct.game");
    EXPECT_EQ(app->screenSize(), (engine::ScreenSize{1080, 1920}));
    EXPECT_EQ(app->orientation(), engine::Orientation::LandscapeLeft);
    EXPECT_TRUE(app->isPaused());
}

} // namespace
