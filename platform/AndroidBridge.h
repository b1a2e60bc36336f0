#pragma once
// The few Android calls the game makes, through the current activity. On Android they go through
// the Java bridge; elsewhere a stand-in decides the answers.

#include <string>

namespace platform {

// The answer of the package manager's "getLaunchIntentForPackage".
struct LaunchIntentQuery {
    enum class Outcome {
        Intent,   // the package can be launched: it is installed
        NoIntent, // the call answered null
        Failed,   // the call threw, or could not be made (no activity, not a package name)
    };
    Outcome outcome = Outcome::NoIntent;
    std::string text; // the intent as text, or why it failed; empty for NoIntent

    bool launchable() const { return outcome == Outcome::Intent; }
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // Calls "getPackageManager" on the current activity, then "getLaunchIntentForPackage" with
    // the package name on the answer.
    virtual LaunchIntentQuery launchIntentForPackage(const std::string& packageName) = 0;
};

} // namespace platform
