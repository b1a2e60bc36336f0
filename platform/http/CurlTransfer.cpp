#include "platform/http/CurlTransfer.h"

#include "platform/http/AddressCheck.h"
#include "platform/http/DownloadFault.h"
#include "platform/http/DownloadedPicture.h"

#include <sys/socket.h>

#include <cstring>
#include <new>
#include <span>
#include <utility>

namespace platform {
namespace {

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

CurlTransfer::CurlTransfer(const CurlLibrary& curl, std::shared_ptr<HttpRequest> request,
                           std::shared_ptr<PictureRequest> picture, bool mainDocument,
                           const HttpLimits& limits, Shared& shared)
    : curl_(curl), request_(std::move(request)), picture_(std::move(picture)), mainDocument_(mainDocument),
      limits_(limits), shared_(shared), cap_(picture_ ? limits.maxPictureBytes : limits.maxTextBytes) {
    easy_ = curl_.easy_init();
    if (!easy_) {
        fail("cannot set up the download");
        return;
    }
    CURLcode ok = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (ok == CURLE_OK) ok = curl_.easy_setopt(easy_, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
    set(CURLOPT_OPENSOCKETDATA, static_cast<void*>(this));
    // Only the web: never file://, ftp:// and the like (a redirect's address is checked here too).
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_HTTP09_ALLOWED, 0L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytes);
    set(CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    // Refuses a declared length early; onData enforces the cap on bodies that declare none.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap_));
    // The worker is not the main thread: no SIGALRM for name look-ups.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, "tinct");
    const std::string why = ok == CURLE_OK
                                ? startHop(request_->url())
                                : std::string("cannot set up the download (") + curl_.easy_strerror(ok) + ")";
    if (!why.empty()) {
        fail(why);
        curl_.easy_cleanup(easy_);
        easy_ = nullptr;
        return;
    }
    // A handle let go in the middle of a name look-up leaves the resolver's thread to finish on
    // its own instead of waiting for it, so a quit never waits on the network. libcurl 7.87 and
    // later; an older one says it does not know the option, and waits.
    curl_.easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_.easy_cleanup(easy_);
}

std::string CurlTransfer::startHop(const std::string& url) {
    // The whole download's time, shared by its hops.
    const auto used =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
    hopTime_ = limits_.totalTimeout - used;
    if (hopTime_.count() <= 0) return DownloadFault::notDoneWithin(limits_);
    url_ = url;
    answered_ = false;
    body_.clear();
    errorText_[0] = '\0';
    CURLcode ok = curl_.easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    if (ok == CURLE_OK)
        ok = curl_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(hopTime_.count()));
    if (ok != CURLE_OK) return std::string("cannot set up the download (") + curl_.easy_strerror(ok) + ")";
    return {};
}

// Every callback catches what it may throw: nothing may unwind through libcurl's C frames, and a
// failed allocation is a failed download, not the game's end.
std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    try {
        if (t->redirecting()) return bytes; // a redirect's own body is nobody's document
        if (bytes > t->cap_ - t->body_.size()) {
            t->overCap_ = true;
            return 0; // anything but `bytes` ends the transfer
        }
        t->body_.append(data, bytes);
        return bytes;
    } catch (const std::bad_alloc&) {
        t->outOfMemory_ = true;
        return 0;
    }
}

std::size_t CurlTransfer::onHeader(char*, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    try {
        t->headerBytes_ += bytes;
        if (t->headerBytes_ > t->limits_.maxHeaderBytes) {
            t->overHeaders_ = true;
            return 0;
        }
        if (!t->answered_) {
            t->answered_ = true;
            if (!t->answerBegins()) return 0;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        t->outOfMemory_ = true;
        return 0;
    }
}

curl_socket_t CurlTransfer::onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto* t = static_cast<CurlTransfer*>(self);
    try {
        std::string why =
            t->connectRefusal(NetworkClass::of(address->addr), NetworkClass::text(address->addr));
        if (!why.empty()) {
            // libcurl tries the host's next address, if it has one, and else fails to connect.
            t->refused_ = std::move(why);
            return CURL_SOCKET_BAD;
        }
    } catch (const std::bad_alloc&) {
        t->outOfMemory_ = true;
        return CURL_SOCKET_BAD;
    }
    // Not inherited by a program the game starts (a browser for a store page).
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

bool CurlTransfer::answerBegins() {
    const char* ip = nullptr;
    curl_.easy_getinfo(easy_, CURLINFO_PRIMARY_IP, &ip);
    const auto network = ip ? NetworkClass::ofText(ip) : std::nullopt;
    if (!network) return true; // its socket was checked as it opened
    if (mainDocument_ && hops_ == 0) {
        shared_.home = *network;
        shared_.homeFromMainDocument = true;
        return true;
    }
    refused_ = connectRefusal(*network, ip);
    return refused_.empty();
}

std::string CurlTransfer::connectRefusal(Network network, const std::string& address) const {
    // The main document's own address is the game's to choose; where it redirects is not.
    const bool mayGoAnywhere = mainDocument_ && hops_ == 0 && network != Network::Never;
    if (mayGoAnywhere || NetworkClass::mayReach(shared_.home, network)) return {};
    std::string why = "refused to connect to " + address + ": " + NetworkClass::anAddress(network);
    if (network == Network::Never) return why;
    if (shared_.homeFromMainDocument)
        return why + ", while the feed's main document is " + NetworkClass::where(shared_.home);
    return why + ", and no feed's main document came from such an address";
}

bool CurlTransfer::redirecting() const {
    long status = 0;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return isRedirect(status);
}

bool CurlTransfer::stopping() const {
    return shared_.stop && shared_.stop->load();
}

std::string CurlTransfer::failure(CURLcode code) const {
    if (code == CURLE_OK) return {};
    if (outOfMemory_) return DownloadFault::outOfMemory();
    if (!refused_.empty()) return refused_;
    if (overHeaders_) return "headers and trailers over " + std::to_string(limits_.maxHeaderBytes) + " bytes";
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) return DownloadFault::overBytes(cap_);
    switch (code) {
    case CURLE_OUT_OF_MEMORY:
        // What libcurl answers to a header line longer than it takes, before any callback sees it.
        return "a header line over " + std::to_string(CURL_MAX_HTTP_HEADER) + " bytes";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The address was checked before: this is a server that answered without a status line.
        if (std::strstr(errorText_, "HTTP/0.9")) return "not an HTTP/1.x reply";
        break;
    case CURLE_OPERATION_TIMEDOUT: {
        // One code for three limits. The low-speed one names itself; the others are told apart by
        // whether the server was reached (the clocks alone are too close to the limits to tell),
        // and by which was shorter for this hop.
        if (std::strncmp(errorText_, "Operation too slow", 18) == 0) return DownloadFault::tooSlow(limits_);
        curl_off_t connected = 0;
        curl_.easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0 && hopTime_ > limits_.connectTimeout)
            return DownloadFault::noConnectionWithin(limits_);
        return DownloadFault::notDoneWithin(limits_);
    }
    default:
        break;
    }
    return errorText_[0] ? std::string(errorText_) : std::string(curl_.easy_strerror(code));
}

CurlTransfer::Next CurlTransfer::finish(CURLcode code) {
    if (stopping()) {
        cancel();
        return Next::Done;
    }
    if (const std::string what = failure(code); !what.empty()) {
        fail(what);
        return Next::Done;
    }
    long status = 0;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (isRedirect(status)) {
        const char* to = nullptr;
        curl_.easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &to);
        if (to) return follow(to);
    }
    if (status < 200 || status >= 300) {
        fail(DownloadFault::serverAnswered(status));
    } else if (picture_) {
        completePicture();
    } else {
        request_->complete(std::move(body_), {});
    }
    return Next::Done;
}

CurlTransfer::Next CurlTransfer::follow(const std::string& to) {
    std::string why;
    if (hops_ >= limits_.maxRedirects)
        why = "more than " + std::to_string(limits_.maxRedirects) + " redirects";
    else
        why = AddressCheck::redirectRefusal(url_, to);
    if (why.empty()) {
        ++hops_;
        why = startHop(to);
    }
    if (!why.empty()) {
        fail(why);
        return Next::Done;
    }
    return Next::Again;
}

void CurlTransfer::completePicture() {
    try {
        const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(body_.data()),
                                                   body_.size());
        std::string fault;
        auto texture = DownloadedPicture::decode(bytes, *picture_, limits_, shared_.stop, fault);
        if (stopping()) return cancel();
        if (!texture) return fail(fault);
        picture_->setTexture(std::move(texture));
        body_.clear();
        request_->complete({}, {});
    } catch (const std::bad_alloc&) {
        fail("not enough memory for the picture");
    }
}

void CurlTransfer::cancel() {
    fail("cancelled");
}

void CurlTransfer::fail(const std::string& what) {
    try {
        request_->complete({}, request_->url() + ": " + what);
    } catch (const std::bad_alloc&) {
        failShort("out of memory");
    }
}

void CurlTransfer::failShort(const char* what) {
    // A text this short is kept inside the string itself: no allocation that could fail again.
    request_->complete({}, std::string(what));
}

} // namespace platform
