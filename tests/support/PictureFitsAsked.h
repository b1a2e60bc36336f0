#pragma once
// An HTTP client that passes every request on to a real one and keeps, in order, the address and
// the fit of each picture asked for (what size the game asked to keep it at, and how many bytes
// it allowed) and its request, so a test can wait in wall time for the pictures without letting
// game time pass. Used on the main thread, where the game asks.

#include "platform/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {

class PictureFitsAsked : public platform::HttpClient {
public:
    struct Asked {
        std::string url;
        platform::PictureFit fit;
        std::shared_ptr<platform::PictureRequest> request;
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
        auto request = real_.getPicture(url, fit);
        asked.push_back({url, fit, request});
        return request;
    }
    // Until every picture asked for has arrived (or failed); the bound only keeps a broken client
    // from hanging the suite.
    bool allArrived() const {
        for (int k = 0; k < 20'000; ++k) {
            if (std::all_of(asked.begin(), asked.end(), [](const Asked& a) { return a.request->isDone(); }))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::vector<Asked> asked;

private:
    platform::HttpClient& real_;
};

} // namespace test
