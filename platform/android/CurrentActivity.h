#pragma once
// The app's current activity as SDL's Android glue hands it over: the JavaVM (GetJavaVM of
// SDL_AndroidGetJNIEnv()'s JNIEnv) and the activity (SDL_AndroidGetActivity(), a local reference
// of the calling thread, which the caller deletes afterwards). The activity is kept as a global
// reference and Android's methods are looked up once, here; the bridge and the application call
// through it from any thread.
//
// An activity lives for one start of the app: the next start hands over a new one, so this object
// belongs to a run and is made again for the next (the JavaVM lives as long as the process).

#include "platform/android/AndroidMethods.h"
#include "platform/android/GlobalRef.h"

#include <jni.h>

#include <optional>
#include <string>

namespace platform {

class CurrentActivity {
public:
    CurrentActivity(JavaVM* vm, jobject activity);

    JavaVM* vm() const { return vm_; }
    jobject activity() const { return activity_.get(); }
    const AndroidMethods& methods() const { return methods_; }

    // Why no call can be made through the activity (none was handed over, a class of Android's was
    // not found); nothing when calls can be made.
    std::optional<std::string> unavailable() const;

private:
    JavaVM* vm_;
    AndroidMethods methods_;
    GlobalRef activity_;
};

} // namespace platform
