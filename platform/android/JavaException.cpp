/*
 * Takes a pending Java exception, clears it, then describes and logs it.
 */
#include "platform/android/JavaException.h"

#include "base/Log.h"
#include "base/OutsideText.h"
#include "platform/android/JavaText.h"
#include "platform/android/LocalRef.h"

namespace platform {

std::optional<std::string> JavaException::take(JNIEnv* env, jmethodID toString, std::string_view call) {
    if (!env->ExceptionCheck()) return std::nullopt;
    // Fetched before the clear, after which the VM no longer hands it out.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = "an exception that could not describe itself";
    // Null while AndroidMethods is still looking up Object's toString; the fixed text then stands.
    if (toString) {
        if (auto described = JavaText::describe(env, toString, thrown.get())) text = std::move(*described);
    }
    engine::log::info("android: ", call, " threw ", engine::outsideText(text));
    return text;
}

} // namespace platform
