#pragma once
// One download on a libcurl easy handle: its settings from the limits, its body gathered up to
// its cap, and the request completed once it ends, with a plain-words error text when it failed.
// Made, run and finished on the client's worker.

#include "platform/HttpRequest.h"
#include "platform/PictureRequest.h"
#include "platform/http/CurlLibrary.h"
#include "platform/http/HttpLimits.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class CurlTransfer {
public:
    // `picture` is the same request when the body is to be decoded into its texture.
    CurlTransfer(const CurlLibrary& curl, std::shared_ptr<HttpRequest> request,
                 std::shared_ptr<PictureRequest> picture, const HttpLimits& limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when the handle could not be set up; the request is then already completed.
    CURL* handle() const { return easy_; }

    // The transfer ended with `code`: checks the answer, decodes a picture, completes the request.
    void finish(CURLcode code);
    // The client stops before the transfer ended.
    void cancel();

private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    std::string failure(CURLcode code) const;
    void fail(const std::string& what);
    void completePicture();

    const CurlLibrary& curl_;
    std::shared_ptr<HttpRequest> request_;
    std::shared_ptr<PictureRequest> picture_;
    HttpLimits limits_;
    std::size_t cap_;
    CURL* easy_ = nullptr;
    std::string body_;
    bool overCap_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

} // namespace platform
