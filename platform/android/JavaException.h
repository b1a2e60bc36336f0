#pragma once
// A Java exception left pending by a call into Java. Nothing may call into the VM while one is
// pending, and one left pending when the game's native code returns to Java ends the app; so each
// is cleared at once, its toString() read only after the clear, and the line logged.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class JavaException {
public:
    // Clears the pending exception, if there is one, logs "android: CALL threw ..." and answers
    // its description; nothing when no exception was pending.
    static std::optional<std::string> take(JNIEnv* env, jmethodID toString, std::string_view call);
};

} // namespace platform
