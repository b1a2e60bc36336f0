#pragma once
// The Android classes, methods and constant the game calls, looked up once, when the activity is
// handed over, and kept for every later call on any thread: the classes (and ACTION_VIEW's text) as
// global references, the method ids as they are (valid while their class stays loaded, which its
// global reference ensures). Nothing is looked up in a call.

#include "platform/android/GlobalRef.h"

#include <jni.h>

#include <string>

namespace platform {

class AndroidMethods {
public:
    // Looks everything up through `env` (the calling thread's); what is missing is logged.
    AndroidMethods(JavaVM* vm, JNIEnv* env);

    // True when every class and method was found; the calls answer "not possible" otherwise.
    bool ready() const { return missing_.empty(); }
    // The names that were not found, for the log.
    const std::string& missing() const { return missing_; }

    jmethodID toString() const { return toString_; }                         // Object.toString()
    jmethodID getPackageManager() const { return getPackageManager_; }       // Activity
    jmethodID startActivity() const { return startActivity_; }               // Activity (Intent)
    jmethodID finish() const { return finish_; }                             // Activity
    jmethodID getLaunchIntentForPackage() const { return getLaunchIntent_; } // PackageManager (String)
    jclass intentClass() const { return intent_.asClass(); }
    jmethodID intentOfData() const { return intentOfData_; }      // new Intent(String, Uri)
    jstring actionView() const { return actionView_.asString(); } // Intent.ACTION_VIEW
    jclass uriClass() const { return uri_.asClass(); }
    jmethodID uriParse() const { return uriParse_; } // static Uri.parse(String)

private:
    GlobalRef findClass(JavaVM* vm, JNIEnv* env, const char* name);
    jmethodID method(JNIEnv* env, const GlobalRef& type, const char* name, const char* signature,
                     bool isStatic = false);

    std::string missing_;
    GlobalRef object_, activity_, packageManager_, intent_, uri_, actionView_;
    jmethodID toString_ = nullptr, getPackageManager_ = nullptr, startActivity_ = nullptr, finish_ = nullptr,
              getLaunchIntent_ = nullptr, intentOfData_ = nullptr, uriParse_ = nullptr;
};

} // namespace platform
