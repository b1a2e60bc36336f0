/*
 * Answers launch queries from two in-memory tables that the setters fill, and counts each query
 * whatever its outcome.
 */
#include "platform/headless/HeadlessAndroidBridge.h"

namespace platform {

LaunchIntentQuery HeadlessAndroidBridge::launchIntentForPackage(const std::string& packageName) {
    ++queries_;
    // Failures come first: a package both installed and set to fail answers Failed.
    if (auto failure = failures_.find(packageName); failure != failures_.end())
        return {LaunchIntentQuery::Outcome::Failed, failure->second};
    if (installed_.count(packageName))
        return {LaunchIntentQuery::Outcome::Intent,
                "Intent { act=android.intent.action.MAIN cat=[android.intent.category.LAUNCHER] pkg=" +
                    packageName + " }"};
    return {LaunchIntentQuery::Outcome::NoIntent, {}};
}

} // namespace platform
