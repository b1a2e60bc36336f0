/*
 * Owns one global reference by moves only, attaching the thread when needed to delete it.
 */
#include "platform/android/GlobalRef.h"

#include "platform/android/JavaThread.h"

#include <utility>

namespace platform {

GlobalRef::GlobalRef(JavaVM* vm, JNIEnv* env, jobject local) : vm_(vm) {
    if (local) ref_ = env->NewGlobalRef(local);
}

GlobalRef::~GlobalRef() {
    release();
}

// The source is left null, so its destructor deletes nothing.
GlobalRef::GlobalRef(GlobalRef&& other) noexcept : vm_(other.vm_), ref_(std::exchange(other.ref_, nullptr)) {}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        // Must run before vm_ is overwritten, as the old reference is deleted through its own VM.
        release();
        vm_ = other.vm_;
        ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
}

void GlobalRef::release() {
    if (!ref_) return;
    JavaThread thread(vm_);
    if (thread.env()) thread.env()->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

} // namespace platform
