/*
 * Finds the calling thread's JNIEnv, attaching the thread only if the VM does not know it, and
 * undoes only its own attachment.
 */
#include "platform/android/JavaThread.h"

#include "base/Log.h"

namespace platform {

JavaThread::JavaThread(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // Nested use relies on this: an inner object on an attached thread leaves attachedHere_ false,
    // so its destructor does not detach the thread under the outer one.
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) {
        engine::log::info("android: the Java VM does not offer JNI 1.6 (GetEnv answered ", state, ")");
        return;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("tinct native"), nullptr};
    JNIEnv* attached = nullptr;
    if (const jint status = vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
        status != JNI_OK) {
        engine::log::info("android: this thread could not be attached to the Java VM (", status, ")");
        return;
    }
    env_ = attached;
    attachedHere_ = true;
}

JavaThread::~JavaThread() {
    if (attachedHere_) vm_->DetachCurrentThread();
}

} // namespace platform
