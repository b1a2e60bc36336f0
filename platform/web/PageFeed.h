#pragma once
// Where the page's game reads the cross-promotion feed's main document, as the page's own address
// says: `?feed=PATH` names a document on the page's own site (make web-serve's sample feed is
// `?feed=feed/main.plist`), the browser's counterpart of the desktop's --feed-url. A page
// without it reads the first scene's address, the maker's feed. A `feed` that leads to another
// site is refused, so that a link to the page cannot show the player another feed's games.

#include <optional>
#include <string>

namespace platform {

class PageFeed {
public:
    // Nothing: the scene's own address. An empty text: no feed in this run (the reason logged).
    static std::optional<std::string> mainDocument();
};

} // namespace platform
