#pragma once
// The size a downloaded picture is kept at: scaled down to fit within its fit, its aspect kept,
// never enlarged, at least 1 pixel a side.

#include "platform/PictureRequest.h"

#include <cstddef>

namespace platform {

struct KeptSize {
    int width = 1;
    int height = 1;

    static KeptSize of(int pictureWidth, int pictureHeight, const PictureFit& fit);

    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

} // namespace platform
