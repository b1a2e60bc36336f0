#pragma once
// One HTTP GET of a picture, decoded into a texture. The texture exists from the start as 1 by 1
// pixels and takes the picture's pixels when the download completes, scaled down as it is decoded
// to the size it is drawn at (its fit); a failed download leaves it as it was and reports the
// error text.

#include "platform/HttpRequest.h"

#include "base/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace platform {

// How large a downloaded picture is kept: scaled down as it is decoded, its aspect kept and never
// enlarged, to fit within width x height; refused (a failed picture) when the kept pixels would
// take more than maxBytes. A picture is never held at full size beside the kept one.
struct PictureFit {
    int width = 1080;
    int height = 1920;
    std::size_t maxBytes = SIZE_MAX;
};

class PictureRequest : public HttpRequest {
public:
    PictureRequest(std::string url, PictureFit fit)
        : HttpRequest(std::move(url)), fit_(fit), texture_(std::make_shared<engine::Texture>(1, 1)) {}

    const PictureFit& fit() const { return fit_; }

    // Read it once isDone() is true: the client replaces it when the picture arrives.
    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

    // For HttpClient implementations only: the decoded picture, written before complete().
    void setTexture(std::shared_ptr<engine::Texture> texture) { texture_ = std::move(texture); }

private:
    PictureFit fit_;
    std::shared_ptr<engine::Texture> texture_;
};

} // namespace platform
