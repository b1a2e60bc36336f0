#pragma once
// The Android bridge in a browser: a page cannot ask which apps the phone has, so every package
// answers "not installed" (the launch-intent query answers null), and the log says so once.

#include "platform/AndroidBridge.h"

namespace platform {

class WebAndroidBridge : public AndroidBridge {
public:
    LaunchIntentQuery launchIntentForPackage(const std::string& packageName) override;

private:
    bool told_ = false;
};

} // namespace platform
