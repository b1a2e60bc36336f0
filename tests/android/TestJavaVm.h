#pragma once
// The one Java VM of a test program (a process can start only one), started at first use with
// JNI_CreateJavaVM: the stand-ins for Android's classes on its class path, every JNI call checked
// (-Xcheck:jni), and everything it prints kept here, where the tests look for its warnings.

#include <jni.h>

#include <cstddef>
#include <string>

namespace test {

class TestJavaVm {
public:
    static JavaVM* vm();
    // The JNIEnv of the thread that started the VM (the test's main thread), which stays attached.
    static JNIEnv* env();
    // What the VM printed since it started (its -Xcheck:jni warnings among it).
    static std::string output();
};

} // namespace test
