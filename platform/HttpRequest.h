#pragma once
// One HTTP GET of a text document. The client fills in the body or the error text on its own
// thread and then completes the request; a reader looks at them only once isDone() is true.

#include "base/Async.h"

#include <string>
#include <utility>

namespace platform {

class HttpRequest : public engine::AsyncOperation {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    // Empty when the download succeeded; says what went wrong otherwise.
    const std::string& error() const { return error_; }

    // For HttpClient implementations only, once per request.
    void complete(std::string body, std::string error) {
        body_ = std::move(body);
        error_ = std::move(error);
        markDone();
    }

private:
    std::string url_;
    std::string body_;
    std::string error_;
};

} // namespace platform
