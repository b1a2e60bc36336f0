#pragma once
// An HTTP client that passes every request on to a real one and keeps, in order, the address and
// the fit of each picture asked for: what size the game asked to keep it at, and how many bytes
// it allowed. Used on the main thread, where the game asks.

#include "platform/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class PictureFitsAsked : public platform::HttpClient {
public:
    struct Asked {
        std::string url;
        platform::PictureFit fit;
    };

    explicit PictureFitsAsked(platform::HttpClient& real) : real_(real) {}

    std::shared_ptr<platform::HttpRequest> getMainDocument(const std::string& url) override {
        return real_.getMainDocument(url);
    }
    std::shared_ptr<platform::HttpRequest> getText(const std::string& url) override {
        return real_.getText(url);
    }
    std::shared_ptr<platform::PictureRequest> getPicture(const std::string& url,
                                                         platform::PictureFit fit) override {
        asked.push_back({url, fit});
        return real_.getPicture(url, fit);
    }

    std::vector<Asked> asked;

private:
    platform::HttpClient& real_;
};

} // namespace test
