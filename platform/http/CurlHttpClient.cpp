#include "platform/http/CurlHttpClient.h"

#include "platform/http/AddressCheck.h"
#include "platform/http/PictureDecoder.h"

#include <utility>

namespace platform {
namespace {

void completeWith(HttpRequest& request, const std::string& why) {
    request.complete({}, request.url() + ": " + why);
}

} // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits, Start start) : limits_(limits) {
    shared_.home = limits_.home;
    shared_.stop = &stop_;
    if (start == Start::AtOnce) this->start();
}

CurlHttpClient::~CurlHttpClient() {
    stop();
}

void CurlHttpClient::stop() {
    std::vector<Asked> neverStarted;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stop_.store(true);
        // A worker still setting up sees stopping_ as it hands over its multi handle.
        if (multi_) curl_->multi_wakeup(multi_);
        if (!started_) neverStarted.swap(queued_);
    }
    if (worker_.joinable()) worker_.join();
    for (const Asked& asked : neverStarted)
        completeWith(*asked.request, "cancelled");
}

void CurlHttpClient::start() {
    std::lock_guard lock(mutex_);
    if (started_ || stopping_) return;
    started_ = true;
    worker_ = std::thread([this] { run(); });
}

std::shared_ptr<HttpRequest> CurlHttpClient::getMainDocument(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    queue({request, nullptr, true});
    return request;
}

std::shared_ptr<HttpRequest> CurlHttpClient::getText(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    queue({request, nullptr, false});
    return request;
}

std::shared_ptr<PictureRequest> CurlHttpClient::getPicture(const std::string& url, PictureFit fit) {
    auto request = std::make_shared<PictureRequest>(url, fit);
    queue({request, request, false});
    return request;
}

void CurlHttpClient::queue(Asked asked) {
    HttpRequest& request = *asked.request;
    if (const std::string why = AddressCheck::refusal(request.url()); !why.empty()) {
        request.complete({}, why);
        return;
    }
    std::string why;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            why = "cancelled";
        } else if (!unavailable_.empty()) {
            why = unavailable_;
        } else {
            queued_.push_back(std::move(asked));
            if (multi_) curl_->multi_wakeup(multi_);
            return;
        }
    }
    completeWith(request, why);
}

// Loads libcurl and makes the multi handle; false when there will be no downloads (the client
// is stopping, or libcurl could not be had), every request asked for so far completed.
bool CurlHttpClient::setUp() {
    std::string fault;
    const CurlLibrary* curl = CurlLibrary::load(fault);
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (curl && !multi) fault = "cannot set up libcurl's downloads";
    if (multi) curl->multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, limits_.maxConnections);
    std::vector<Asked> refused;
    {
        std::lock_guard lock(mutex_);
        curl_ = curl;
        if (multi && !stopping_) {
            multi_ = multi;
            return true;
        }
        if (!multi) unavailable_ = fault;
        refused.swap(queued_);
    }
    if (multi) curl->multi_cleanup(multi);
    for (const Asked& asked : refused)
        completeWith(*asked.request, multi ? "cancelled" : fault);
    return false;
}

void CurlHttpClient::run() {
    if (!setUp()) return;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        startQueued();
        int active = 0;
        curl_->multi_perform(multi_, &active);
        finishDone();
        // Sleeps until a socket is ready, a libcurl timer is due or queue() wakes it up.
        curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    cancelAll();
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(multi, multi_);
    }
    curl_->multi_cleanup(multi);
}

void CurlHttpClient::startQueued() {
    std::vector<Asked> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(queued_);
    }
    for (Asked& asked : arrived) {
        auto transfer = std::make_unique<CurlTransfer>(
            *curl_, std::move(asked.request), std::move(asked.picture), asked.mainDocument, limits_, shared_);
        CURL* easy = transfer->handle();
        if (!easy) continue; // completed with the reason already
        if (const CURLMcode code = curl_->multi_add_handle(multi_, easy); code != CURLM_OK) {
            transfer->finish(CURLE_FAILED_INIT);
            continue;
        }
        running_.emplace(easy, std::move(transfer));
    }
}

void CurlHttpClient::finishDone() {
    std::vector<CURL*> redirected;
    int left = 0;
    // A transfer ends here only if the client is not stopping: a quit does not wait for the
    // pictures that arrived together to be decoded one after another (finish() looks too).
    while (CURLMsg* message = stop_.load() ? nullptr : curl_->multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_->multi_remove_handle(multi_, easy);
        auto found = running_.find(easy);
        if (found == running_.end()) continue;
        if (found->second->finish(result) == CurlTransfer::Next::Again)
            redirected.push_back(easy);
        else
            running_.erase(found);
    }
    // Back on the multi handle for the address they were sent to, once libcurl's messages are read.
    for (CURL* easy : redirected)
        if (curl_->multi_add_handle(multi_, easy) != CURLM_OK) {
            const auto found = running_.find(easy);
            found->second->finish(CURLE_FAILED_INIT);
            running_.erase(found);
        }
}

void CurlHttpClient::cancelAll() {
    // A handle removed in the middle of its name look-up does not wait for it (CURLOPT_QUICK_EXIT).
    for (auto& [easy, transfer] : running_) {
        curl_->multi_remove_handle(multi_, easy);
        transfer->cancel();
    }
    running_.clear();
    std::vector<Asked> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(queued_);
    }
    for (const Asked& asked : left)
        completeWith(*asked.request, "cancelled");
}

} // namespace platform
