/*
 * Builds the activity's global reference and the method table, each under its own brief thread
 * attachment, and reports which of them is lacking.
 */
#include "platform/android/CurrentActivity.h"

#include "platform/android/JavaThread.h"

namespace platform {
namespace {

AndroidMethods lookUpMethods(JavaVM* vm) {
    JavaThread thread(vm);
    // With a null env the table comes back marked as not ready.
    return AndroidMethods(vm, thread.env());
}

GlobalRef keep(JavaVM* vm, jobject activity) {
    JavaThread thread(vm);
    if (!thread.env()) return {};
    return GlobalRef(vm, thread.env(), activity);
}

} // namespace

CurrentActivity::CurrentActivity(JavaVM* vm, jobject activity)
    : vm_(vm), methods_(lookUpMethods(vm)), activity_(keep(vm, activity)) {}

std::optional<std::string> CurrentActivity::unavailable() const {
    // Tested first, because without a VM the other two are lacking as well.
    if (!vm_) return "no Java VM";
    if (!activity_) return "no current activity";
    if (!methods_.ready()) return "Android's classes were not found (" + methods_.missing() + ")";
    return std::nullopt;
}

} // namespace platform
