#pragma once
// One JNI global reference (a class, a constant, the activity), kept across calls and threads and
// deleted with this object, on whatever thread that happens (attached for it if need be).

#include <jni.h>

namespace platform {

class GlobalRef {
public:
    GlobalRef() = default;
    // A global reference to what `local` refers to; empty when `local` is null.
    GlobalRef(JavaVM* vm, JNIEnv* env, jobject local);
    ~GlobalRef();
    GlobalRef(GlobalRef&& other) noexcept;
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject get() const { return ref_; }
    jclass asClass() const { return static_cast<jclass>(ref_); }
    jstring asString() const { return static_cast<jstring>(ref_); }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    void release();

    JavaVM* vm_ = nullptr;
    jobject ref_ = nullptr;
};

} // namespace platform
