/*
 * Hands links to Android as a view intent and ends the activity on quit, both through JNI on the
 * current activity. A link is first checked as text, then the activity's availability is checked,
 * and only then is the thread attached and Java called. Every Java call is followed by a check for
 * its exception before the next one is made.
 */
#include "platform/android/AndroidApplication.h"

#include "base/Log.h"
#include "base/OutsideText.h"
#include "platform/StoreLink.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaThread.h"
#include "platform/android/LocalRef.h"

namespace platform {
namespace {

bool isWebLink(std::string_view uri) {
    return uri.starts_with("https://") || uri.starts_with("http://");
}

} // namespace

void AndroidApplication::openUri(const std::string& uri) {
    const std::string shown = engine::outsideText(uri);
    // A store link is judged by its package name alone; only a link that yields no package has to
    // pass the web prefix test.
    if (const auto package = StoreLink::packageOf(uri)) {
        if (!StoreLink::isPackageName(*package)) {
            engine::log::info("app: not opening ", shown, ": '", engine::outsideText(*package),
                              "' is not a package name");
            return;
        }
    } else if (!isWebLink(uri)) {
        engine::log::info("app: not opening ", shown, ": only store and web links are opened");
        return;
    }
    if (auto reason = activity_.unavailable()) {
        engine::log::info("app: not opening ", shown, ": ", *reason);
        return;
    }
    const AndroidMethods& m = activity_.methods();
    // Declared before the local references, so it is destroyed after them and the thread is still
    // attached while they go.
    JavaThread thread(activity_.vm());
    JNIEnv* env = thread.env();
    if (!env) return; // logged by JavaThread

    LocalRef<jstring> text(env, env->NewStringUTF(uri.c_str()));
    if (JavaException::take(env, m.toString(), "NewStringUTF")) return;
    LocalRef parsed(env, env->CallStaticObjectMethod(m.uriClass(), m.uriParse(), text.get()));
    if (JavaException::take(env, m.toString(), "Uri.parse")) return;
    LocalRef intent(env, env->NewObject(m.intentClass(), m.intentOfData(), m.actionView(), parsed.get()));
    if (JavaException::take(env, m.toString(), "new Intent(ACTION_VIEW)")) return;
    env->CallVoidMethod(activity_.activity(), m.startActivity(), intent.get());
    // The intent was built without trouble by now, so an exception here means the system did not
    // start it.
    if (JavaException::take(env, m.toString(), "startActivity")) {
        engine::log::info("app: no app opens ", shown, "; nothing opened");
        return;
    }
    engine::log::info("app: open ", shown);
}

void AndroidApplication::quit() {
    // The window is told on every call, even when finish() was already asked for or cannot be
    // called.
    window_.quit();
    if (finishAsked_) return;
    // Set before the checks below, so an attempt that finds no usable activity is not repeated by
    // a later quit().
    finishAsked_ = true;
    if (auto reason = activity_.unavailable()) {
        engine::log::info("app: quit without finishing the activity: ", *reason);
        return;
    }
    JavaThread thread(activity_.vm());
    JNIEnv* env = thread.env();
    if (!env) return; // logged by JavaThread
    env->CallVoidMethod(activity_.activity(), activity_.methods().finish());
    JavaException::take(env, activity_.methods().toString(), "finish");
}

} // namespace platform
