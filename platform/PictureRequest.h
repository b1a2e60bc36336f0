#pragma once
// One HTTP GET of a picture, decoded into a texture. The texture exists from the start as 1 by 1
// pixels and takes the picture's size and pixels when the download completes; a failed download
// leaves it as it was and reports the error text.

#include "platform/HttpRequest.h"

#include "base/Texture.h"

#include <memory>
#include <string>
#include <utility>

namespace platform {

class PictureRequest : public HttpRequest {
public:
    explicit PictureRequest(std::string url)
        : HttpRequest(std::move(url)), texture_(std::make_shared<engine::Texture>(1, 1)) {}

    // Read it once isDone() is true: the client replaces it when the picture arrives.
    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

    // For HttpClient implementations only: the decoded picture, written before complete().
    void setTexture(std::shared_ptr<engine::Texture> texture) { texture_ = std::move(texture); }

private:
    std::shared_ptr<engine::Texture> texture_;
};

} // namespace platform
