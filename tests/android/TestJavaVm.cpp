/*
 * Starts one Java VM inside the test program at the first use and gathers what it prints. vm() and
 * env() both go through started(), so either may come first; output() only copies the text
 * gathered so far. The JNIEnv is that of the thread that made the first call and is valid on that
 * thread alone.
 */
#include "android/TestJavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace test {
namespace {

// Guards the text below: the VM may print from any of its threads while a test reads.
std::mutex printedMutex;
std::string printed;

// The VM's output hook: every line it would have printed, kept.
extern "C" jint keepPrinted(FILE*, const char* format, va_list args) {
    // The text is formatted twice, first to measure it and then to store it. A va_list cannot be
    // used again once read, so the measuring works on a copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (length <= 0) return length;
    // One more byte for the zero vsnprintf writes at the end; it is not kept. "abc" gives length
    // 3, a buffer of 4 and 3 characters appended.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::lock_guard lock(printedMutex);
    printed.append(text.data(), static_cast<std::size_t>(length));
    return length;
}

struct StartedVm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;

    StartedVm() {
        // A named string, because the option holds only a pointer to its characters, which must
        // last until the VM is created.
        std::string classPath = std::string("-Djava.class.path=") + TINCT_ANDROID_STANDINS;
        std::vector<JavaVMOption> options = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepPrinted)},
            // Leaves SIGINT, SIGTERM and SIGQUIT to the test runner; no shared-memory statistics
            // files; a small heap and one collector thread.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        // An option the VM does not know makes the start fail, so a check asked for is not
        // silently left out.
        args.ignoreUnrecognized = JNI_FALSE;
        void* startedEnv = nullptr;
        if (JNI_CreateJavaVM(&vm, &startedEnv, &args) != JNI_OK) {
            // Null is the sign of a failed start that vm() looks for; env is still null as well.
            vm = nullptr;
            return;
        }
        env = static_cast<JNIEnv*>(startedEnv);
    }
};

StartedVm& started() {
    // Constructed once, at the first call, even if threads race for it. A failed start is kept too
    // and is not tried again.
    static StartedVm vm;
    return vm;
}

} // namespace

JavaVM* TestJavaVm::vm() {
    JavaVM* vm = started().vm;
    if (!vm) ADD_FAILURE() << "JNI_CreateJavaVM failed";
    return vm;
}

JNIEnv* TestJavaVm::env() {
    // Called for its failure report alone, so a null JNIEnv does not come back without an
    // explanation.
    vm();
    return started().env;
}

std::string TestJavaVm::output() {
    const std::lock_guard lock(printedMutex);
    // Returned as a copy made under the lock. The text only grows, so a length taken earlier marks
    // where later output begins.
    return printed;
}

} // namespace test
