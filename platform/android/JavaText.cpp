/*
 * Copies Java text into C++ strings, clearing whatever exception the copying raises.
 */
#include "platform/android/JavaText.h"

#include "platform/android/LocalRef.h"

namespace platform {

std::string JavaText::of(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) { // out of memory: an OutOfMemoryError is pending
        env->ExceptionClear();
        return {};
    }
    // Copied before the release, which ends the validity of `chars`.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

std::optional<std::string> JavaText::describe(JNIEnv* env, jmethodID toString, jobject object) {
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(object, toString)));
    // Checked before the result is used, since a call that threw has no meaningful return value.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    return of(env, text.get());
}

} // namespace platform
