#pragma once
// A test of the Android side on the test program's Java VM: the stand-in device made fresh, a new
// stand-in activity handed over as SDL's glue hands it (a local reference, deleted by the caller
// once the activity is kept), the log captured, and at the end every check of -Xcheck:jni passed
// (nothing it warned of, no exception left pending on the test's thread).

#include "android/StandInDevice.h"
#include "android/TestJavaVm.h"
#include "platform/android/CurrentActivity.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace test {

// Cases of texts that make poor test names (empty, with line breaks) are named by their place.
inline std::string numberedCase(const ::testing::TestParamInfo<std::string>& info) {
    return "Case" + std::to_string(info.index);
}

class AndroidFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestJavaVm::vm());
        printedBefore_ = TestJavaVm::output().size();
        device.reset();
        JNIEnv* env = TestJavaVm::env();
        jobject handedOver = device.newActivity();
        ASSERT_TRUE(handedOver);
        activity.emplace(TestJavaVm::vm(), handedOver);
        env->DeleteLocalRef(handedOver);
    }

    void TearDown() override {
        if (!TestJavaVm::vm()) return;
        EXPECT_FALSE(TestJavaVm::env()->ExceptionCheck()) << "an exception was left pending";
        EXPECT_EQ(printedSince(), "") << "the VM's checks of the JNI calls said something";
    }

    // What the VM printed during this test.
    std::string printedSince() const { return TestJavaVm::output().substr(printedBefore_); }

    bool logged(const std::string& text) const {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    StandInDevice device;
    std::optional<platform::CurrentActivity> activity;
    LogCapture log;

private:
    std::size_t printedBefore_ = 0;
};

} // namespace test
