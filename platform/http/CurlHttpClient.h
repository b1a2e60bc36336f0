#pragma once
// The HTTP client on libcurl. Downloads run on one worker thread of its own, many at once on a
// multi handle; a GET only queues its request, and the worker completes it, so the frame loop
// never waits on the network. Destroying the client stops the worker and completes whatever is
// still unfinished as cancelled.

#include "platform/HttpClient.h"
#include "platform/http/CurlTransfer.h"
#include "platform/http/HttpLimits.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // An address that is not http:// or https:// fails at once, without a transfer.
    std::shared_ptr<HttpRequest> getText(const std::string& url) override;
    std::shared_ptr<PictureRequest> getPicture(const std::string& url) override;

private:
    void queue(std::shared_ptr<HttpRequest> request, std::shared_ptr<PictureRequest> picture);
    void run();
    void startQueued();
    void finishDone();
    void cancelAll();

    const HttpLimits limits_;
    CURLM* multi_ = nullptr;

    std::mutex mutex_; // guards queued_ and stopping_
    std::vector<std::unique_ptr<CurlTransfer>> queued_;
    bool stopping_ = false;

    // The worker's own.
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running_;
    std::thread worker_;
};

} // namespace platform
