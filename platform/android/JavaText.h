#pragma once
// Java strings and objects as text for the game's log: a string's characters, an object's
// toString(). Neither leaves an exception pending or a local reference behind.

#include <jni.h>

#include <optional>
#include <string>

namespace platform {

class JavaText {
public:
    // The string's characters (modified UTF-8, as JNI gives them); empty for null.
    static std::string of(JNIEnv* env, jstring text);
    // What `toString` (java.lang.Object's) answers for the object; nothing when it threw (the
    // exception is cleared) or answered null.
    static std::optional<std::string> describe(JNIEnv* env, jmethodID toString, jobject object);
};

} // namespace platform
