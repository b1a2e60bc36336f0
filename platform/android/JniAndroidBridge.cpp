/*
 * Answers whether a package can be launched by asking the activity's package manager for its
 * launch intent. The name and the activity are checked before the thread is attached, and each
 * Java call's exception is taken before its result is used. Every obstacle becomes a Failed answer
 * carrying its reason.
 */
#include "platform/android/JniAndroidBridge.h"

#include "platform/StoreLink.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaText.h"
#include "platform/android/JavaThread.h"
#include "platform/android/LocalRef.h"

#include <utility>

namespace platform {
namespace {

LaunchIntentQuery failed(std::string reason) {
    return {LaunchIntentQuery::Outcome::Failed, std::move(reason)};
}

} // namespace

LaunchIntentQuery JniAndroidBridge::launchIntentForPackage(const std::string& packageName) {
    if (!StoreLink::isPackageName(packageName)) return failed("'" + packageName + "' is not a package name");
    if (auto reason = activity_.unavailable()) return failed(*reason);
    const AndroidMethods& m = activity_.methods();
    JavaThread thread(activity_.vm());
    JNIEnv* env = thread.env();
    if (!env) return failed("this thread could not be attached to the Java VM");

    LocalRef manager(env, env->CallObjectMethod(activity_.activity(), m.getPackageManager()));
    if (auto thrown = JavaException::take(env, m.toString(), "getPackageManager")) return failed(*thrown);
    // A null without an exception still has to stop here, as the next call is made on this object.
    if (!manager) return failed("getPackageManager answered null");

    LocalRef<jstring> name(env, env->NewStringUTF(packageName.c_str()));
    if (auto thrown = JavaException::take(env, m.toString(), "NewStringUTF")) return failed(*thrown);
    LocalRef intent(env, env->CallObjectMethod(manager.get(), m.getLaunchIntentForPackage(), name.get()));
    if (auto thrown = JavaException::take(env, m.toString(), "getLaunchIntentForPackage"))
        return failed(*thrown);
    // Null with no exception is a proper answer, kept apart from Failed.
    if (!intent) return {LaunchIntentQuery::Outcome::NoIntent, {}};
    return {LaunchIntentQuery::Outcome::Intent,
            JavaText::describe(env, m.toString(), intent.get()).value_or("a launch intent")};
}

} // namespace platform
