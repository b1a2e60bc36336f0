// The addresses a download may be asked for, or sent to by a redirect: each rule with an address
// that breaks it, and one that keeps it (a redirect from https to http needs no TLS server).

#include "platform/http/AddressCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::AddressCheck;

TEST(AddressCheck, RefusesAnAddressThatIsNotPlainlyOnTheWeb) {
    struct Case {
        std::string url, refusal; // empty: asked for
    };
    const Case cases[] = {
        {"http://example.com/feed.plist", ""},
        {"HTTPS://example.com/feed.plist?from=me@example.com#top@", ""}, // "@" past the authority
        {"https://[::1]:8080/a", ""},
        {"", "an empty address"},
        {"gopher://example.com/", "gopher://example.com/: not an http:// or https:// address"},
        {"http://user@example.com/",
         "http://user@example.com/: an address with a user name or password in it"},
        {"http://user:pw@example.com/",
         "http://user:pw@example.com/: an address with a user name or password in it"},
        {"https://@example.com", "https://@example.com: an address with a user name or password in it"},
        {"http://example.com\t/", "http://example.com\\x09/: an address with a control character in it"},
        {std::string("http://example.com/\0x", 21),
         "http://example.com/\\x00x: an address with a control character in it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressCheck::refusal(c.url), c.refusal) << c.url;
}

TEST(AddressCheck, ARedirectStaysOnTheWebAndAnHttpsDownloadStaysSecure) {
    struct Case {
        const char *from, *to;
        std::string refusal; // empty: followed
    };
    const std::string refused = ", which is refused: ";
    const Case cases[] = {
        {"http://a.example/x", "http://b.example/y", ""},
        {"http://a.example/x", "https://b.example/y", ""},
        {"https://a.example/x", "https://b.example/y", ""},
        {"HTTPS://a.example/x", "Https://b.example/y", ""},
        {"https://a.example/x", "http://a.example/y",
         "redirected to http://a.example/y" + refused + "an https download is not followed to http"},
        {"https://a.example/x", "HTTP://a.example/y",
         "redirected to HTTP://a.example/y" + refused + "an https download is not followed to http"},
        {"http://a.example/x", "file:///etc/passwd",
         "redirected to file:///etc/passwd" + refused + "only http and https are followed"},
        {"http://a.example/x", "http://me:pw@a.example/y",
         "redirected to http://me:pw@a.example/y" + refused + "it holds a user name or password"},
        {"http://a.example/x", "http://a.example/\x1b[2J",
         "redirected to http://a.example/\\x1b[2J" + refused + "it has a control character in it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressCheck::redirectRefusal(c.from, c.to), c.refusal) << c.from << " -> " << c.to;
}

} // namespace
