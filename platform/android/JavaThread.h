#pragma once
// The calling thread's JNIEnv, for the length of one call into Java. A thread the VM does not know
// yet (one of the game's own) is attached for as long as this object lives and detached after, so
// none stays attached when it ends (Android aborts a process whose attached thread exits); a thread
// that was attached already (SDL's main thread, a Java thread) is left as it was.

#include <jni.h>

namespace platform {

class JavaThread {
public:
    explicit JavaThread(JavaVM* vm);
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    // Null when there is no VM or it would not attach this thread (the reason is logged).
    JNIEnv* env() const { return env_; }
    bool attachedHere() const { return attachedHere_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

} // namespace platform
