#include "platform/http/CurlTransfer.h"

#include "platform/http/PictureCheck.h"
#include "platform/http/PictureDecoder.h"

#include <cstring>
#include <span>
#include <utility>

namespace platform {
namespace {

std::string seconds(std::chrono::milliseconds ms) {
    if (ms.count() % 1000 == 0) return std::to_string(ms.count() / 1000) + " s";
    return std::to_string(ms.count()) + " ms";
}

// An address from a server, short enough for a log line.
std::string shortened(const char* url) {
    std::string u = url ? url : "";
    if (u.size() > 200) u = u.substr(0, 200) + "...";
    return u;
}

} // namespace

CurlTransfer::CurlTransfer(const CurlLibrary& curl, std::shared_ptr<HttpRequest> request,
                           std::shared_ptr<PictureRequest> picture, const HttpLimits& limits)
    : curl_(curl), request_(std::move(request)), picture_(std::move(picture)), limits_(limits),
      cap_(picture_ ? limits.maxPictureBytes : limits.maxTextBytes) {
    easy_ = curl_.easy_init();
    if (!easy_) {
        fail("cannot set up the download");
        return;
    }
    CURLcode ok = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (ok == CURLE_OK) ok = curl_.easy_setopt(easy_, option, value);
    };
    set(CURLOPT_URL, request_->url().c_str());
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    // Only the web, also where a redirect points: never file://, ftp:// and the like.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytes);
    set(CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    // Refuses a declared length early; onData enforces the cap on bodies that declare none.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap_));
    // The worker is not the main thread: no SIGALRM for name look-ups.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, "tinct");
    if (ok != CURLE_OK) {
        fail(std::string("cannot set up the download (") + curl_.easy_strerror(ok) + ")");
        curl_.easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_.easy_cleanup(easy_);
}

std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    if (bytes > t->cap_ - t->body_.size()) {
        t->overCap_ = true;
        return 0; // anything but `bytes` ends the transfer
    }
    t->body_.append(data, bytes);
    return bytes;
}

std::string CurlTransfer::failure(CURLcode code) const {
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) return "more than " + std::to_string(cap_) + " bytes";
    switch (code) {
    case CURLE_OK: {
        long status = 0;
        curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status < 300) return {};
        return "the server answered " + std::to_string(status);
    }
    case CURLE_UNSUPPORTED_PROTOCOL: {
        // The address itself was checked before: this is where a redirect led.
        const char* to = nullptr;
        curl_.easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &to);
        return "redirected to " + shortened(to) + ", which is refused: only http and https are followed";
    }
    case CURLE_TOO_MANY_REDIRECTS:
        return "more than " + std::to_string(limits_.maxRedirects) + " redirects";
    case CURLE_OPERATION_TIMEDOUT: {
        // One code for three limits. The low-speed one names itself; the others are told apart by
        // whether the server was reached (the clocks alone are too close to the limits to tell).
        if (std::strncmp(errorText_, "Operation too slow", 18) == 0)
            return "too slow (less than " + std::to_string(limits_.lowSpeedBytes) + " bytes/s for " +
                   std::to_string(limits_.lowSpeedSeconds) + " s)";
        curl_off_t connected = 0;
        curl_.easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0) return "no connection within " + seconds(limits_.connectTimeout);
        return "not done within " + seconds(limits_.totalTimeout);
    }
    default:
        return errorText_[0] ? std::string(errorText_) : std::string(curl_.easy_strerror(code));
    }
}

void CurlTransfer::finish(CURLcode code) {
    if (const std::string what = failure(code); !what.empty()) return fail(what);
    if (picture_) return completePicture();
    request_->complete(std::move(body_), {});
}

void CurlTransfer::completePicture() {
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(body_.data()),
                                               body_.size());
    std::string fault;
    const auto header = PictureCheck::read(bytes, limits_.maxPictureSide, fault);
    if (!header) return fail(fault);
    DecodeLimits decodeLimits;
    decodeLimits.fit = picture_->fit();
    auto texture = PictureDecoder::decode(bytes, *header, decodeLimits, fault);
    if (!texture) return fail(fault);
    texture->name = request_->url();
    picture_->setTexture(std::move(texture));
    body_.clear();
    request_->complete({}, {});
}

void CurlTransfer::cancel() {
    fail("cancelled");
}

void CurlTransfer::fail(const std::string& what) {
    request_->complete({}, request_->url() + ": " + what);
}

} // namespace platform
