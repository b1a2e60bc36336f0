#include "platform/web/PageFeed.h"

#include "base/Log.h"
#include "base/OutsideText.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// clang-format off
// The page's `feed` parameter, in a malloc'd copy; null when there is none.
EM_JS(char*, tinctFeedParameter, (), {
    const value = new URLSearchParams(location.search).get('feed');
    return value == null ? 0 : stringToNewUTF8(value);
});
// The parameter's whole address when it names a document on the page's own site; else null.
EM_JS(char*, tinctFeedOnThisSite, (const char* asked), {
    let address = null;
    try { address = new URL(UTF8ToString(asked), location.href); } catch (error) { return 0; }
    return address.origin != location.origin ? 0 : stringToNewUTF8(address.href);
});
// clang-format on

std::optional<std::string> taken(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (!text) return std::nullopt;
    return std::string(text);
}

} // namespace

namespace platform {

std::optional<std::string> PageFeed::mainDocument() {
    const std::optional<std::string> asked = taken(tinctFeedParameter());
    if (!asked) return std::nullopt;
    std::optional<std::string> address = taken(tinctFeedOnThisSite(asked->c_str()));
    if (address) {
        engine::log::info("web: the feed's main document is ", engine::outsideText(*address));
        return address;
    }
    engine::log::info("web: the page's feed ", engine::outsideText(*asked),
                      " is not a document on this page's own site; no cross-promotion in this run");
    return std::string();
}

} // namespace platform
