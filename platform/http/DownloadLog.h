#pragma once
// The HTTP client as the headless driver sees it: every address the game asks for is passed on
// to the real client and recorded in order, with how it ended (still pending, ok, or the error
// text), so a script can wait for the downloads to finish (settle) and show them (dump). Every
// download under way stays in the record, and of those that have ended the last `kept`: a game
// that rotates its banner for hours holds no more than one that just started. Read on the main
// thread, where the game asks; the requests themselves finish on the client's thread.

#include "platform/HttpClient.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DownloadLog final : public HttpClient {
public:
    struct Entry {
        std::string url;
        std::string outcome; // "pending", "ok", or the error text
    };

    static constexpr std::size_t defaultKept = 1000;
    explicit DownloadLog(HttpClient& client, std::size_t kept = defaultKept) : client_(client), kept_(kept) {}

    std::shared_ptr<HttpRequest> getMainDocument(const std::string& url) override;
    std::shared_ptr<HttpRequest> getText(const std::string& url) override;
    std::shared_ptr<PictureRequest> getPicture(const std::string& url, PictureFit fit) override;

    // The downloads asked for, in order: every one still pending and the last `kept` that ended.
    std::vector<Entry> entries();
    // Downloads asked for that have not finished yet.
    std::size_t unfinished();
    // Downloads finished so far; it only grows.
    std::size_t finished();

    // Called as each frame begins. A routine waiting for a download sees it in the first frame
    // that begins after the download finished, so these are the ones no routine has seen yet.
    void frameBegins();
    std::size_t finishedSinceFrameBegan();

private:
    struct Record {
        std::string url;
        std::string outcome;
        std::shared_ptr<const HttpRequest> request; // held only until it finishes (a picture is large)
    };
    // Takes in the outcome of each request that has finished since the last look, and lets the
    // oldest finished records go beyond the `kept`.
    void update();
    template <class Request>
    std::shared_ptr<Request> record(const std::string& url, std::shared_ptr<Request> request);

    HttpClient& client_;
    std::size_t kept_;
    std::deque<Record> records_;
    std::size_t firstUnfinished_ = 0; // records before it have all finished
    std::size_t finished_ = 0;        // every download that ended, its record kept or not
    std::size_t finishedKept_ = 0;    // of those, the ones still in records_
    std::size_t finishedAtFrameBegin_ = 0;
};

} // namespace platform
