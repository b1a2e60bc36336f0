/*
 * Forwards each request to the wrapped client and keeps a shared pointer to it, which update()
 * polls and drops once the request is done. Nothing calls back when a download ends, so each
 * listing and count runs update() first.
 */
#include "platform/http/DownloadLog.h"

namespace platform {

namespace {
const char* const pending = "pending";
}

template <class Request>
std::shared_ptr<Request> DownloadLog::record(const std::string& url, std::shared_ptr<Request> request) {
    update(); // the record stays bounded in a window too, where no driver reads it
    records_.push_back({url, pending, request});
    return request;
}

std::shared_ptr<HttpRequest> DownloadLog::getMainDocument(const std::string& url) {
    return record(url, client_.getMainDocument(url));
}

std::shared_ptr<HttpRequest> DownloadLog::getText(const std::string& url) {
    return record(url, client_.getText(url));
}

std::shared_ptr<PictureRequest> DownloadLog::getPicture(const std::string& url, PictureFit fit) {
    return record(url, client_.getPicture(url, fit));
}

void DownloadLog::update() {
    // Records before firstUnfinished_ need no second look, so the scan starts at the mark.
    for (std::size_t k = firstUnfinished_; k < records_.size(); ++k) {
        Record& r = records_[k];
        if (!r.request || !r.request->isDone()) continue;
        // The outcome is copied out before the reset, which may free the request.
        r.outcome = r.request->error().empty() ? "ok" : r.request->error();
        r.request.reset();
        ++finished_;
        ++finishedKept_;
    }
    // The oldest finished ones go first; one still pending keeps its place, however old.
    for (std::size_t k = 0; finishedKept_ > kept_ && k < records_.size();) {
        if (records_[k].request || records_[k].outcome == pending) {
            ++k;
            continue;
        }
        // The next record slides into k, so k stays. With kept_ 2 and records finished, finished,
        // pending, finished, only the first goes.
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(k));
        --finishedKept_;
        // An erasure before the mark shifts the record it points at down by one.
        if (k < firstUnfinished_) --firstUnfinished_;
    }
    while (firstUnfinished_ < records_.size() && !records_[firstUnfinished_].request)
        ++firstUnfinished_;
}

std::vector<DownloadLog::Entry> DownloadLog::entries() {
    update();
    std::vector<Entry> out;
    out.reserve(records_.size());
    for (const Record& r : records_)
        out.push_back({r.url, r.outcome});
    return out;
}

std::size_t DownloadLog::unfinished() {
    update();
    // Subtracts finishedKept_, not finished_, which also counts erased records: 1003 records with
    // 1000 finished leave 3.
    return records_.size() - finishedKept_;
}

std::size_t DownloadLog::finished() {
    update();
    return finished_;
}

void DownloadLog::frameBegins() {
    finishedAtFrameBegin_ = finished();
}

std::size_t DownloadLog::finishedSinceFrameBegan() {
    return finished() - finishedAtFrameBegin_;
}

} // namespace platform
