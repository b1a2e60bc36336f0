/*
 * Runs downloads one after another through the browser and turns each ending into one completed
 * request. A get checks the address and queues it; startNext hands the front entry to the script
 * with its limits. The script answers through tinct_fetch_arrived, which finds the client by the
 * file's one pointer; finish then judges the answer and the next fetch starts. running_ and
 * runningId_ tie these steps together: while running_ is set nothing else starts, and an answer
 * with another id is dropped.
 */
#include "platform/web/FetchHttpClient.h"

#include "platform/http/AddressCheck.h"
#include "platform/http/DownloadFault.h"
#include "platform/http/DownloadedPicture.h"

#include <emscripten.h>

#include <cstdlib>
#include <new>
#include <span>
#include <utility>

// browser-fetch.js: starts fetch `id`, which calls tinct_fetch_arrived as it ends; and ends it
// early, after which it calls nothing.
extern "C" void tinct_fetch_start(int id, const char* url, double capBytes, double answerMs, double totalMs,
                                  double lowSpeedBytes, double lowSpeedMs);
extern "C" void tinct_fetch_abort(int id);

namespace platform {
namespace {

// The page has one client: the one the script's answers go to.
FetchHttpClient* current = nullptr;

void completeWith(HttpRequest& request, const std::string& why) {
    request.complete({}, request.url() + ": " + why);
}

} // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) {
    current = this;
}

FetchHttpClient::~FetchHttpClient() {
    // A client made later has taken the pointer over and must keep it.
    if (current == this) current = nullptr;
    stop_.store(true);
    // An aborted fetch reports nothing, so its request has to be completed here or it would stay
    // unfinished.
    if (running_) {
        tinct_fetch_abort(runningId_);
        completeWith(*running_->request, "cancelled");
    }
    for (const Asked& asked : queued_)
        completeWith(*asked.request, "cancelled");
}

std::shared_ptr<HttpRequest> FetchHttpClient::getMainDocument(const std::string& url) {
    // A page cannot see the address a download connects to: where it may go is the browser's to
    // decide, so the main document is a document like the others here.
    return getText(url);
}

std::shared_ptr<HttpRequest> FetchHttpClient::getText(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    queue({request, nullptr});
    return request;
}

std::shared_ptr<PictureRequest> FetchHttpClient::getPicture(const std::string& url, PictureFit fit) {
    auto request = std::make_shared<PictureRequest>(url, fit);
    // The same object goes in twice: the second pointer, null for a text, is what later picks the
    // picture's cap and the decoding.
    queue({request, request});
    return request;
}

void FetchHttpClient::queue(Asked asked) {
    // A refused address completes its request before the get returns, and never takes a place in
    // the queue.
    if (const std::string why = AddressCheck::refusal(asked.request->url()); !why.empty()) {
        asked.request->complete({}, why);
        return;
    }
    queued_.push_back(std::move(asked));
    if (!running_) startNext();
}

void FetchHttpClient::startNext() {
    if (running_ || queued_.empty()) return;
    running_ = std::move(queued_.front());
    queued_.pop_front();
    // A new number for every fetch lets arrived tell the current one's answer from a stale one;
    // the first is 1.
    runningId_ = ++lastId_;
    const std::size_t cap = running_->picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
    // The two timeouts go over as bare counts, so they must be in milliseconds; the low-speed time
    // is in seconds and is converted, 30 becoming 30000.
    tinct_fetch_start(runningId_, running_->request->url().c_str(), static_cast<double>(cap),
                      static_cast<double>(limits_.connectTimeout.count()),
                      static_cast<double>(limits_.totalTimeout.count()),
                      static_cast<double>(limits_.lowSpeedBytes),
                      static_cast<double>(limits_.lowSpeedSeconds) * 1000.0);
}

void FetchHttpClient::arrived(int id, Outcome outcome, int status, std::string redirectedTo,
                              unsigned char* body, std::size_t size, std::string detail) {
    // Takes the body before any check, so it is freed on every return, also for an answer that is
    // dropped below.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(body, &std::free);
    FetchHttpClient* client = current;
    if (!client || !client->running_ || id != client->runningId_) return;
    const Asked asked = std::move(*client->running_);
    // Emptied before finish and startNext, since startNext does nothing while a fetch is marked as
    // running.
    client->running_.reset();
    client->finish(asked, outcome, status, redirectedTo, body, size, detail);
    client->startNext();
}

void FetchHttpClient::finish(const Asked& asked, Outcome outcome, int status, const std::string& redirectedTo,
                             const unsigned char* body, std::size_t size, const std::string& detail) {
    HttpRequest& request = *asked.request;
    try {
        // The same choice as in startNext, so that an over-cap message names the limit the fetch
        // was given.
        const std::size_t cap = asked.picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
        if (outcome != Outcome::Answered) return completeWith(request, failure(outcome, cap, detail));
        if (!redirectedTo.empty()) {
            // Judged before the status: a refused redirect is reported as such even when its
            // server answered 404.
            if (const std::string why = AddressCheck::redirectRefusal(request.url(), redirectedTo);
                !why.empty())
                return completeWith(request, why);
        }
        if (status < 200 || status >= 300)
            return completeWith(request, DownloadFault::serverAnswered(status));
        // The text is copied out, because the body is freed once arrived returns.
        if (!asked.picture)
            return request.complete(std::string(reinterpret_cast<const char*>(body), size), {});
        std::string fault;
        auto texture = DownloadedPicture::decode(std::span<const unsigned char>(body, size), *asked.picture,
                                                 limits_, &stop_, fault);
        if (!texture) return completeWith(request, fault);
        // Set before completing, so whoever sees the request done finds its texture there.
        asked.picture->setTexture(std::move(texture));
        request.complete({}, {});
    } catch (const std::bad_alloc&) {
        // A text this short is kept inside the string itself: no allocation that could fail again.
        request.complete({}, std::string("out of memory"));
    }
}

std::string FetchHttpClient::failure(Outcome outcome, std::size_t cap, const std::string& detail) const {
    switch (outcome) {
    case Outcome::OverCap:
        return DownloadFault::overBytes(cap);
    case Outcome::NoAnswer:
        return "no answer within " + DownloadFault::seconds(limits_.connectTimeout);
    case Outcome::TooLong:
        return DownloadFault::notDoneWithin(limits_);
    case Outcome::TooSlow:
        return DownloadFault::tooSlow(limits_);
    case Outcome::OutOfMemory:
        return DownloadFault::outOfMemory();
    // finish never asks about Answered; it stands here so the switch names every outcome. A number
    // outside the enum gets the text below too.
    case Outcome::Unreachable:
    case Outcome::Answered:
        break;
    }
    // The browser tells a page no more than that (a CORS refusal looks the same on purpose); its
    // console says which it was.
    return "the browser could not fetch it (" + detail +
           "): no network, no server there, or no CORS permission for this page";
}

} // namespace platform

// The script's numbers are cast straight to Outcome, so both sides must keep the same numbering.
// Null strings become empty ones, which finish reads as no redirect.
extern "C" EMSCRIPTEN_KEEPALIVE void tinct_fetch_arrived(int id, int outcome, int status,
                                                         const char* redirectedTo, unsigned char* body,
                                                         std::size_t size, const char* detail) {
    platform::FetchHttpClient::arrived(id, static_cast<platform::FetchHttpClient::Outcome>(outcome), status,
                                       redirectedTo ? redirectedTo : "", body, size, detail ? detail : "");
}
