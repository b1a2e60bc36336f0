#pragma once
// The HTTP client on libcurl. Downloads run on one worker thread of its own, many at once on a
// multi handle; a GET only queues its request, and the worker completes it, so the frame loop
// never waits on the network. The worker loads libcurl when it starts: at once, or for the game
// after its first frame (start()), the GETs asked for before then waiting their turn.
//
// Stopping the client (stop(), or its destruction) never waits for the network either: every
// transfer is cut where it stands, a name look-up under way left to end on its own, a picture
// being decoded told to give up, and whatever is still unfinished completed as cancelled.
//
// Where downloads may connect: the internet, and the network of the feed's main document
// (getMainDocument) once it connected, or until then the limits' `home` (NetworkClass).

#include "platform/HttpClient.h"
#include "platform/http/CurlLibrary.h"
#include "platform/http/CurlTransfer.h"
#include "platform/http/HttpLimits.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    enum class Start { AtOnce, WhenToldTo };

    explicit CurlHttpClient(HttpLimits limits = {}, Start start = Start::AtOnce);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // An address that is not http:// or https://, or holds a control character, a NUL or a user
    // name fails at once, without a transfer (AddressCheck). So does every GET once libcurl turned
    // out not to load, with the reason, and every GET once the client is stopping.
    std::shared_ptr<HttpRequest> getMainDocument(const std::string& url) override;
    std::shared_ptr<HttpRequest> getText(const std::string& url) override;
    std::shared_ptr<PictureRequest> getPicture(const std::string& url, PictureFit fit) override;

    // Starts the worker, if it has not started yet.
    void start();
    // Cuts every download and ends the worker; from the thread that made the client. Later GETs
    // are cancelled at once. The destructor does it too.
    void stop();

private:
    struct Asked {
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<PictureRequest> picture;
        bool mainDocument = false;
    };
    void queue(Asked asked);
    void run();
    bool setUp();
    void startQueued();
    void finishDone();
    void cancelAll();

    const HttpLimits limits_;

    std::mutex mutex_; // guards everything up to the worker's own
    std::vector<Asked> queued_;
    bool stopping_ = false;
    bool started_ = false;
    // Set with stopping_, read without the lock by the worker's transfers and the decoder.
    std::atomic<bool> stop_{false};
    CURLM* multi_ = nullptr;  // once the worker has set it up
    std::string unavailable_; // why no download can be made, once that is known

    // The worker's own.
    const CurlLibrary* curl_ = nullptr;
    CurlTransfer::Shared shared_;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running_;
    std::thread worker_;
};

} // namespace platform
