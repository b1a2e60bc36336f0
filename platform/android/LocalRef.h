#pragma once
// One JNI local reference, deleted when this goes out of scope. A native thread that calls into
// Java from outside a native method has no frame to drop its local references, so each one is
// deleted at the end of the call that made it; none outlives its call.

#include <jni.h>

#include <utility>

namespace platform {

template <class Ref = jobject> class LocalRef {
public:
    LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&&) = delete;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    Ref ref_;
};

} // namespace platform
