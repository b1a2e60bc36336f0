#include "platform/headless/HeadlessApplication.h"

#include "base/Log.h"
#include "base/OutsideText.h"
#include "platform/StoreLink.h"

namespace platform {

// There is no system to hand the URI to; the log shows where a player would have gone. A store
// link is checked as the desktop window checks it, so a bad package name is refused here too.
void HeadlessApplication::openUri(const std::string& uri) {
    if (const auto package = StoreLink::packageOf(uri); package && !StoreLink::isPackageName(*package)) {
        engine::log::info("app: not opening ", engine::outsideText(uri), ": '", engine::outsideText(*package),
                          "' is not a package name");
        return;
    }
    openedUris_.push_back(uri);
    engine::log::info("app: open ", engine::outsideText(uri));
}

} // namespace platform
