#pragma once
// The Android bridge on a phone: the installed-app check made through JNI on the current activity,
// exactly as the game asks it. "getPackageManager" on the activity, then
// "getLaunchIntentForPackage" with the package name on the answer; a launch intent means the app
// is installed, and its toString() is the answer's text for the log.
//
// Where the call would go wrong it answers Failed ("not installed") with the reason, and nothing is
// left pending in Java: a package name that is not a valid Android package name is refused before
// any call; no activity, a class that was not found, or a thread the VM would not attach, make no
// call; and an exception thrown by either call (or by the string's creation) is cleared and
// described (JavaException). Any thread may ask; one the VM does not know is attached for the call.

#include "platform/AndroidBridge.h"
#include "platform/android/CurrentActivity.h"

namespace platform {

class JniAndroidBridge : public AndroidBridge {
public:
    explicit JniAndroidBridge(const CurrentActivity& activity) : activity_(activity) {}

    LaunchIntentQuery launchIntentForPackage(const std::string& packageName) override;

private:
    const CurrentActivity& activity_;
};

} // namespace platform
