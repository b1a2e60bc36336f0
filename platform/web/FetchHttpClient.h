#pragma once
// The HTTP client in a browser page: every download goes through the browser's fetch()
// (browser-fetch.js), one at a time in the order the game asks, the next starting as one ends.
// The frame loop never waits: a GET queues its request and the browser completes it between
// frames; a picture is decoded as it arrives by the desktop's decoders (DownloadedPicture).
//
// The desktop client's checks, where a page can keep them: only http:// and https:// addresses
// without control characters or user names (AddressCheck), a redirect that ends elsewhere judged
// as the desktop judges one (no https download ends on http), a document's body at most 1 MiB and
// a picture's file at most 8 MiB (counted as they arrive, after the browser took any compression
// off), its pixels and format read from its own bytes, an answer within the connection time, no
// download slower than the low-speed limit or longer than the total time, no cookies sent. The
// browser keeps the rest for us: it follows redirects itself (up to 20, never to another scheme),
// bounds the headers, and decides where a page may connect (https pages reach no http address;
// another site's document needs its CORS permission).

#include "platform/HttpClient.h"
#include "platform/http/HttpLimits.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FetchHttpClient final : public HttpClient {
public:
    // How a fetch ended, as the page's script reports it.
    enum class Outcome {
        Answered = 0,    // the server answered: its status and body
        Unreachable = 1, // fetch() failed: no network, no server, a CORS refusal, a broken answer
        OverCap = 2,     // the body went past its cap and was cut
        NoAnswer = 3,    // no answer within the connection time
        TooLong = 4,     // not done within the total time
        TooSlow = 5,     // slower than the low-speed limit
        OutOfMemory = 6, // no room in the module's memory for the body
    };

    explicit FetchHttpClient(HttpLimits limits = {});
    // Ends the fetch under way and completes every request not done as cancelled.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpRequest> getMainDocument(const std::string& url) override;
    std::shared_ptr<HttpRequest> getText(const std::string& url) override;
    std::shared_ptr<PictureRequest> getPicture(const std::string& url, PictureFit fit) override;

    // From the page's script as fetch `id` ends: its outcome, the server's status, the address
    // the browser's redirects ended on (empty when it was not redirected), the body (malloc'd,
    // the client frees it) and the browser's own words for a failure.
    static void arrived(int id, Outcome outcome, int status, std::string redirectedTo, unsigned char* body,
                        std::size_t size, std::string detail);

private:
    struct Asked {
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<PictureRequest> picture;
    };
    void queue(Asked asked);
    void startNext();
    void finish(const Asked& asked, Outcome outcome, int status, const std::string& redirectedTo,
                const unsigned char* body, std::size_t size, const std::string& detail);
    std::string failure(Outcome outcome, std::size_t cap, const std::string& detail) const;

    const HttpLimits limits_;
    std::deque<Asked> queued_;
    std::optional<Asked> running_;
    int runningId_ = 0;
    int lastId_ = 0;
    std::atomic<bool> stop_{false}; // the decoders look at it; a page stops only as it goes
};

} // namespace platform
