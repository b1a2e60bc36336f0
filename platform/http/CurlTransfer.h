#pragma once
// One download on a libcurl easy handle: its settings from the limits, its body gathered up to
// its cap, its headers and trailers counted, and the request completed once it ends, with a
// plain-words error text when it failed. Made, run and finished on the client's worker.
//
// Redirects are followed here, not by libcurl, so that each address a redirect names passes the
// same checks as the first (AddressCheck), and every connection, the first and each redirect's,
// is checked against the network the downloads may reach (NetworkClass) as its socket opens,
// before anything is sent.

#include "platform/HttpRequest.h"
#include "platform/PictureRequest.h"
#include "platform/http/CurlLibrary.h"
#include "platform/http/HttpLimits.h"
#include "platform/http/NetworkClass.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class CurlTransfer {
public:
    // What the transfers of one client share, on its worker.
    struct Shared {
        Network home = Network::Internet;        // the network downloads may reach besides the internet
        bool homeFromMainDocument = false;       // set by the feed's main document, not by the limits
        const std::atomic<bool>* stop = nullptr; // set: the client is stopping
    };
    enum class Next {
        Done,  // the request is completed
        Again, // redirected: the handle is to be run again, for the new address
    };

    // `picture` is the same request when the body is to be decoded into its texture. The main
    // document's first connection decides the network `shared` allows from then on.
    CurlTransfer(const CurlLibrary& curl, std::shared_ptr<HttpRequest> request,
                 std::shared_ptr<PictureRequest> picture, bool mainDocument, const HttpLimits& limits,
                 Shared& shared);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when the handle could not be set up; the request is then already completed.
    CURL* handle() const { return easy_; }

    // The handle's run ended with `code`: follows a redirect, or checks the answer, decodes a
    // picture and completes the request.
    Next finish(CURLcode code);
    // The client stops before the transfer ended.
    void cancel();

private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    // Points the handle at the next address; what went wrong otherwise.
    std::string startHop(const std::string& url);
    Next follow(const std::string& to);
    // The answer's first line arrived, on a connection that may have been opened for another
    // download: the main document's tells where it is; any other is checked again.
    bool answerBegins();
    // Nothing when a connection to an address of `network` may be made now.
    std::string connectRefusal(Network network, const std::string& address) const;
    bool redirecting() const;
    bool stopping() const;
    std::string failure(CURLcode code) const;
    void fail(const std::string& what);
    void failShort(const char* what); // at most 15 characters
    void completePicture();

    const CurlLibrary& curl_;
    std::shared_ptr<HttpRequest> request_;
    std::shared_ptr<PictureRequest> picture_;
    const bool mainDocument_;
    HttpLimits limits_;
    Shared& shared_;
    std::size_t cap_;
    CURL* easy_ = nullptr;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();

    std::string url_; // of this hop
    long hops_ = 0;   // redirects followed
    std::chrono::milliseconds hopTime_{0};
    bool answered_ = false; // this hop's answer has begun

    std::string body_;
    std::size_t headerBytes_ = 0;
    bool overCap_ = false;
    bool overHeaders_ = false;
    bool outOfMemory_ = false;
    std::string refused_; // why a connection was not made
    char errorText_[CURL_ERROR_SIZE] = {};
};

} // namespace platform
