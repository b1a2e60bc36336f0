#pragma once
// What an address to download may be, asked for by the game or named by a redirect, checked
// before any connection: http:// or https:// only, no control character or NUL (libcurl would
// read a NUL as the address's end and fetch only what comes before it), and no user name or
// password in its authority (a feed has no business logging in anywhere, and "trusted@evil"
// reads as a host it is not). A redirect may also not leave https for http. Pure functions of
// the texts, so that each rule can be shown without a server.

#include <string>

namespace platform {

class AddressCheck {
public:
    // Nothing when the game may ask for the address; else the whole message, the address shown
    // in it ("ftp://x/y: not an http:// or https:// address").
    static std::string refusal(const std::string& url);
    // Nothing when a download of `from` may follow a redirect to `to`; else the message
    // ("redirected to http://x/y, which is refused: an https download is not followed to http").
    static std::string redirectRefusal(const std::string& from, const std::string& to);
};

} // namespace platform
