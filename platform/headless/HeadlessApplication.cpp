#include "platform/headless/HeadlessApplication.h"

#include "base/Log.h"

namespace platform {

// There is no system to hand the URI to; the log shows where a player would have gone.
void HeadlessApplication::openUri(const std::string& uri) {
    openedUris_.push_back(uri);
    engine::log::info("app: open ", uri);
}

} // namespace platform
