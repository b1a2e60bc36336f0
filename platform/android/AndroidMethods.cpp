/*
 * Looks up the Android classes, method ids and one constant in a single pass and keeps them for
 * later calls. A failed lookup does not stop the pass: its name is added to one text, and an empty
 * text at the end is what makes the object ready. Each class is looked up before its methods,
 * since a method id is asked of its class.
 */
#include "platform/android/AndroidMethods.h"

#include "base/Log.h"
#include "platform/android/JavaException.h"
#include "platform/android/LocalRef.h"

namespace platform {

AndroidMethods::AndroidMethods(JavaVM* vm, JNIEnv* env) {
    if (!env) {
        // Returning here skips the trimming at the end, so this text has no leading space.
        missing_ = "every class (no Java VM for this thread)";
        return;
    }
    // First, so that a failed lookup after it can be described.
    object_ = findClass(vm, env, "java/lang/Object");
    // Until this is set, toString_ is null and a failed lookup is logged with a fixed description
    // instead of the exception's own.
    toString_ = method(env, object_, "toString", "()Ljava/lang/String;");

    activity_ = findClass(vm, env, "android/app/Activity");
    getPackageManager_ = method(env, activity_, "getPackageManager", "()Landroid/content/pm/PackageManager;");
    startActivity_ = method(env, activity_, "startActivity", "(Landroid/content/Intent;)V");
    finish_ = method(env, activity_, "finish", "()V");

    packageManager_ = findClass(vm, env, "android/content/pm/PackageManager");
    getLaunchIntent_ = method(env, packageManager_, "getLaunchIntentForPackage",
                              "(Ljava/lang/String;)Landroid/content/Intent;");

    intent_ = findClass(vm, env, "android/content/Intent");
    intentOfData_ = method(env, intent_, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V");
    if (intent_) {
        const jfieldID field = env->GetStaticFieldID(intent_.asClass(), "ACTION_VIEW", "Ljava/lang/String;");
        if (!JavaException::take(env, toString_, "GetStaticFieldID Intent.ACTION_VIEW") && field) {
            LocalRef<jobject> value(env, env->GetStaticObjectField(intent_.asClass(), field));
            // The field's value arrives as a local reference, which would not outlive this scope
            // or serve other threads, hence the global one.
            actionView_ = GlobalRef(vm, env, value.get());
        }
    }
    // Covers a missing field and a missing Intent class alike; in the latter case both names are
    // listed.
    if (!actionView_) missing_ += " Intent.ACTION_VIEW";

    uri_ = findClass(vm, env, "android/net/Uri");
    uriParse_ = method(env, uri_, "parse", "(Ljava/lang/String;)Landroid/net/Uri;", true);

    if (!missing_.empty()) {
        // Every name was added with a space before it, so the first character goes: " finish()V"
        // becomes "finish()V".
        missing_.erase(0, 1);
        engine::log::info("android: not found: ", missing_);
    }
}

// Turns the short-lived local class reference into a global one; on failure it records the name
// and returns an empty reference, which method() then skips.
GlobalRef AndroidMethods::findClass(JavaVM* vm, JNIEnv* env, const char* name) {
    LocalRef<jclass> found(env, env->FindClass(name));
    if (JavaException::take(env, toString_, std::string("FindClass ") + name) || !found) {
        missing_ += std::string(" ") + name;
        return {};
    }
    return GlobalRef(vm, env, found.get());
}

jmethodID AndroidMethods::method(JNIEnv* env, const GlobalRef& type, const char* name, const char* signature,
                                 bool isStatic) {
    if (!type) return nullptr; // the class is missing already
    const jmethodID id = isStatic ? env->GetStaticMethodID(type.asClass(), name, signature)
                                  : env->GetMethodID(type.asClass(), name, signature);
    if (JavaException::take(env, toString_, std::string("GetMethodID ") + name) || !id) {
        // The signature is recorded too, so the log tells which overload was looked for.
        missing_ += std::string(" ") + name + signature;
        return nullptr;
    }
    return id;
}

} // namespace platform
