/*
 * Answers each launch-intent query with NoIntent and an otherwise empty result, without consulting
 * the page; told_ limits the log line to the first query of each bridge object.
 */
#include "platform/web/WebAndroidBridge.h"

#include "base/Log.h"
#include "base/OutsideText.h"

namespace platform {

LaunchIntentQuery WebAndroidBridge::launchIntentForPackage(const std::string& packageName) {
    if (!told_) {
        told_ = true;
        engine::log::info("web: a page cannot see the phone's apps; ", engine::outsideText(packageName),
                          " and every other package count as not installed");
    }
    return {LaunchIntentQuery::Outcome::NoIntent, {}};
}

} // namespace platform
