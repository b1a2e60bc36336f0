/*
 * Runs downloads on one worker thread that drives a libcurl multi handle. Callers check the
 * address, build a transfer and put it in a mutex-guarded queue; the worker moves it into its own
 * running map, and finishes it when libcurl reports the end. The queue and the stop flag are the
 * shared state under the mutex, while the running map needs no lock because the worker alone
 * touches it.
 */
#include "platform/http/CurlHttpClient.h"

#include "platform/http/PictureDecoder.h"

#include <SDL_image.h>

#include <cctype>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// libcurl's and SDL_image's global set-up is not thread-safe: done once, on the thread that makes
// the first client, before any worker exists.
void setUpLibrariesOnce() {
    // A static local is initialised once even with several threads arriving together; if it
    // throws, the next client tries again.
    static const bool done = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    // Only the address is lowered, so the prefix must be given in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Nothing when the address may be downloaded; what is wrong with it otherwise.
std::string refusal(const std::string& url) {
    if (url.empty()) return "an empty address";
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return url + ": not an http:// or https:// address";
    return {};
}

} // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {
    setUpLibrariesOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, limits_.maxConnections);
    // Started last, because run() uses the multi handle at once.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set before the wake-up, so the woken worker sees it. The join must precede the
    // clean-up, as the worker uses the multi handle until it returns.
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> CurlHttpClient::getText(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    queue(request, nullptr);
    return request;
}

std::shared_ptr<PictureRequest> CurlHttpClient::getPicture(const std::string& url) {
    auto request = std::make_shared<PictureRequest>(url);
    // The same object goes in twice: once to be completed, once to receive the texture.
    queue(request, request);
    return request;
}

void CurlHttpClient::queue(std::shared_ptr<HttpRequest> request, std::shared_ptr<PictureRequest> picture) {
    if (const std::string why = refusal(request->url()); !why.empty()) {
        request->complete({}, why);
        return;
    }
    auto transfer = std::make_unique<CurlTransfer>(std::move(request), std::move(picture), limits_);
    if (!transfer->handle()) return; // completed with the reason already
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            // Nobody would pick up a transfer queued after the stop, so its request is completed
            // here.
            transfer->cancel();
            return;
        }
        queued_.push_back(std::move(transfer));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a
    // transfer queued just after startQueued() does not wait out the full second.
    curl_multi_wakeup(multi_);
}

void CurlHttpClient::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        startQueued();
        int active = 0;
        curl_multi_perform(multi_, &active);
        finishDone();
        // Sleeps until a socket is ready, a libcurl timer is due or queue() wakes it up.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    cancelAll();
    PictureDecoder::endThread();
}

void CurlHttpClient::startQueued() {
    std::vector<std::unique_ptr<CurlTransfer>> arrived;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue in one short step, so callers are not held up while handles
        // are added.
        arrived.swap(queued_);
    }
    for (auto& transfer : arrived) {
        CURL* easy = transfer->handle();
        if (const CURLMcode code = curl_multi_add_handle(multi_, easy); code != CURLM_OK) {
            // The transfer never reached the running map; it completes with an error and is freed
            // with the local list.
            transfer->finish(CURLE_FAILED_INIT);
            continue;
        }
        running_.emplace(easy, std::move(transfer));
    }
}

void CurlHttpClient::finishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out first, because removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        auto found = running_.find(easy);
        if (found == running_.end()) continue;
        // Ownership moves to a local so the easy handle outlives the map entry: finish() still
        // queries it for the status code.
        const std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
        running_.erase(found);
        transfer->finish(result);
    }
}

void CurlHttpClient::cancelAll() {
    for (auto& [easy, transfer] : running_) {
        // A handle must leave the multi handle before clear() destroys its transfer and cleans it
        // up.
        curl_multi_remove_handle(multi_, easy);
        transfer->cancel();
    }
    running_.clear();
    std::vector<std::unique_ptr<CurlTransfer>> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(queued_);
    }
    for (auto& transfer : left)
        transfer->cancel();
}

} // namespace platform
