// No local reference outlives its call: 100,000 calls of every kind on the test's main thread,
// which stays attached, so a reference left behind by any of them would pile up in its one frame,
// and -Xcheck:jni warns once the frame holds more than its capacity ("JNI local refs: N, exceeds
// capacity: M"). The first test shows that warning reaching the tests.

#include "android/AndroidFixture.h"
#include "platform/android/AndroidApplication.h"
#include "platform/android/JniAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace {

const std::string_view capacityWarning = "exceeds capacity";

class LocalReferencesTest : public test::AndroidFixture {};

// The watch itself: a thread that keeps 40 local references is warned of, and the tests see it.
TEST(LocalReferencesWatch, AReferenceLeftBehindIsWarnedOf) {
    JavaVM* vm = test::TestJavaVm::vm();
    ASSERT_TRUE(vm);
    const std::size_t before = test::TestJavaVm::output().size();
    std::thread leaking([vm] {
        JNIEnv* env = nullptr;
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        for (int k = 0; k < 40; ++k)
            env->NewStringUTF("kept");
        vm->DetachCurrentThread();
    });
    leaking.join();
    const std::string said = test::TestJavaVm::output().substr(before);
    EXPECT_NE(said.find("WARNING: JNI local refs: "), std::string::npos) << said;
    EXPECT_NE(said.find(capacityWarning), std::string::npos) << said;
}

TEST_F(LocalReferencesTest, AHundredThousandCallsLeaveNoneBehind) {
    device.install("com.maker.puzzle");
    device.failQueriesFor("com.maker.broken", "dead object");
    device.addViewerFor("https");
    platform::JniAndroidBridge bridge(*activity);
    platform::HeadlessApplication window;
    platform::AndroidApplication app(window, *activity);
    int lines = 0;
    engine::log::setSink([&](std::string_view) { ++lines; });

    constexpr int calls = 100'000;
    int installed = 0, absent = 0, failed = 0;
    for (int k = 0; k < calls; ++k) {
        switch (k % 5) {
        case 0:
            installed += bridge.launchIntentForPackage("com.maker.puzzle").launchable() ? 1 : 0;
            break;
        case 1:
            absent += bridge.launchIntentForPackage("com.maker.absent").outcome ==
                              platform::LaunchIntentQuery::Outcome::NoIntent
                          ? 1
                          : 0;
            break;
        case 2:
            failed += bridge.launchIntentForPackage("com.maker.broken").outcome ==
                              platform::LaunchIntentQuery::Outcome::Failed
                          ? 1
                          : 0;
            break;
        case 3:
            app.openUri("https://maker.example/privacy"); // an app takes it
            break;
        default:
            app.openUri("market://details?id=com.maker.puzzle"); // no app: startActivity throws
            break;
        }
    }
    engine::log::setSink(nullptr);

    EXPECT_EQ(installed, calls / 5);
    EXPECT_EQ(absent, calls / 5);
    EXPECT_EQ(failed, calls / 5);
    EXPECT_EQ(device.calls("PackageManager.getLaunchIntentForPackage"), 3 * calls / 5);
    EXPECT_EQ(device.calls("Activity.startActivity"), 2 * calls / 5);
    EXPECT_EQ(device.lastViewed(), "https://maker.example/privacy");
    EXPECT_GT(lines, 0);
    EXPECT_EQ(printedSince().find(capacityWarning), std::string::npos) << printedSince().substr(0, 2000);
}

} // namespace
