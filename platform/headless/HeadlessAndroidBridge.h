#pragma once
// The Android bridge where there is no Android: the answers come from what a test (or the
// program's set-up) says is installed on the pretend device, and which queries should fail.

#include "platform/AndroidBridge.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace platform {

class HeadlessAndroidBridge : public AndroidBridge {
public:
    void install(const std::string& packageName) { installed_.insert(packageName); }
    void uninstall(const std::string& packageName) { installed_.erase(packageName); }
    // The query for this package throws with the message.
    void failQueriesFor(const std::string& packageName, std::string message) {
        failures_[packageName] = std::move(message);
    }

    LaunchIntentQuery launchIntentForPackage(const std::string& packageName) override;

    int queries() const { return queries_; }

private:
    std::set<std::string> installed_;
    std::map<std::string, std::string> failures_;
    int queries_ = 0;
};

} // namespace platform
