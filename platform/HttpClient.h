#pragma once
// HTTP downloads. A GET returns at once with a request that completes later, possibly on another
// thread; the frame loop polls it (a routine waits on it). A request stays valid for as long as
// someone holds it, even after the client has finished with it.
//
// The feed's main document is asked for apart from the rest: the network its address is on
// (loopback, the local network, the internet) bounds where every later download may connect, so
// a document from the internet cannot send the game to the player's own machine or home network.

#include "platform/HttpRequest.h"
#include "platform/PictureRequest.h"

#include <memory>
#include <string>

namespace platform {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual std::shared_ptr<HttpRequest> getMainDocument(const std::string& url) = 0;
    virtual std::shared_ptr<HttpRequest> getText(const std::string& url) = 0;
    virtual std::shared_ptr<PictureRequest> getPicture(const std::string& url, PictureFit fit) = 0;
};

} // namespace platform
