#include "android/StandInDevice.h"

#include "android/TestJavaVm.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Returns a global reference, which the caller must delete, or null after reporting a failure. The
// exception of a failed FindClass is cleared, as few JNI calls are allowed while one is pending.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "no class " << name << " on the stand-ins' class path";
        return nullptr;
    }
    // The global reference also keeps the class loaded, and the method ids taken from it stay
    // valid only as long as it is.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// A pending exception here is the test's own fault: reported, then cleared so the test goes on.
void expectNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "the stand-in device threw from " << what;
}

} // namespace

StandInDevice::StandInDevice() : env_(TestJavaVm::env()) {
    if (!env_) return;
    device_ = globalClass(env_, "tinct/standin/Device");
    activity_ = globalClass(env_, "android/app/Activity");
    // With one class missing all the ids stay null, which turns every method off. The destructor
    // still frees the reference that was made.
    if (!device_ || !activity_) return;
    // The last text is the JNI signature, parameters in brackets and then the result: "()V" takes
    // nothing and returns nothing, "(Ljava/lang/String;)I" takes a String and returns an int. It
    // must match the Java method exactly.
    reset_ = env_->GetStaticMethodID(device_, "reset", "()V");
    install_ = env_->GetStaticMethodID(device_, "install", "(Ljava/lang/String;)V");
    addViewer_ = env_->GetStaticMethodID(device_, "addViewerFor", "(Ljava/lang/String;)V");
    failCalls_ = env_->GetStaticMethodID(device_, "failCalls", "(Ljava/lang/String;Ljava/lang/String;)V");
    failQueries_ =
        env_->GetStaticMethodID(device_, "failQueriesFor", "(Ljava/lang/String;Ljava/lang/String;)V");
    calls_ = env_->GetStaticMethodID(device_, "calls", "(Ljava/lang/String;)I");
    lastViewed_ = env_->GetStaticMethodID(device_, "lastViewed", "()Ljava/lang/String;");
    newActivity_ = env_->GetMethodID(activity_, "<init>", "()V");
    expectNoException(env_, "a method lookup");
}

StandInDevice::~StandInDevice() {
    // A class is set only if there was a JNIEnv, so env_ needs no check of its own.
    if (device_) env_->DeleteGlobalRef(device_);
    if (activity_) env_->DeleteGlobalRef(activity_);
}

// A null second text means a method with one parameter. The arguments are variadic and the
// compiler cannot check them, so the caller must pair the id with the right number of texts. Each
// text ends at its first zero byte.
void StandInDevice::callWithText(jmethodID method, const std::string& first, const std::string* second) {
    jstring a = env_->NewStringUTF(first.c_str());
    jstring b = second ? env_->NewStringUTF(second->c_str()) : nullptr;
    if (second)
        env_->CallStaticVoidMethod(device_, method, a, b);
    else
        env_->CallStaticVoidMethod(device_, method, a);
    expectNoException(env_, first.c_str());
    // The test's thread stays attached and does not return to Java, so nothing else would free
    // these references before the VM ends.
    env_->DeleteLocalRef(a);
    if (b) env_->DeleteLocalRef(b);
}

void StandInDevice::reset() {
    if (!reset_) return;
    env_->CallStaticVoidMethod(device_, reset_);
    expectNoException(env_, "reset");
}

void StandInDevice::install(const std::string& packageName) {
    if (install_) callWithText(install_, packageName);
}

void StandInDevice::addViewerFor(const std::string& scheme) {
    if (addViewer_) callWithText(addViewer_, scheme);
}

void StandInDevice::failCalls(const std::string& method, const std::string& message) {
    if (failCalls_) callWithText(failCalls_, method, &message);
}

void StandInDevice::failQueriesFor(const std::string& packageName, const std::string& message) {
    if (failQueries_) callWithText(failQueries_, packageName, &message);
}

int StandInDevice::calls(const std::string& method) {
    // -1 is a count no call can reach, so a missing method cannot pass for "called 0 times".
    if (!calls_) return -1;
    jstring name = env_->NewStringUTF(method.c_str());
    const jint count = env_->CallStaticIntMethod(device_, calls_, name);
    expectNoException(env_, "calls");
    env_->DeleteLocalRef(name);
    return count;
}

std::string StandInDevice::lastViewed() {
    if (!lastViewed_) return {};
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(device_, lastViewed_));
    expectNoException(env_, "lastViewed");
    if (!text) return {};
    const char* chars = env_->GetStringUTFChars(text, nullptr);
    // Copied before the release, after which the characters may no longer be read.
    std::string out = chars ? chars : "";
    if (chars) env_->ReleaseStringUTFChars(text, chars);
    env_->DeleteLocalRef(text);
    return out;
}

jobject StandInDevice::newActivity() {
    if (!newActivity_) return nullptr;
    // If the constructor throws, NewObject gives null and the fixture's ASSERT_TRUE stops the
    // set-up.
    jobject activity = env_->NewObject(activity_, newActivity_);
    expectNoException(env_, "new Activity");
    return activity;
}

} // namespace test
