/*
 * Decodes a PNG through libpng's simplified API into a buffer the caller owns. decodeFile opens
 * the file and reads its header, then finish() checks the size and writes the pixels. The
 * png_image passed between them holds libpng's state, which must be released on every way out.
 */
#include "platform/assets/PngDecoder.h"

#include <png.h>

#include <cstring>

namespace platform {
namespace {

// The image's header is read; finishes the decode into `out`.
bool finish(png_image& image, int width, int height, engine::Rgba8* out, std::string& fault) {
    // Checked before any pixel is written, since `out` has room for width x height pixels only.
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        fault = "holds a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " picture, not the " + std::to_string(width) + " x " + std::to_string(height) +
                " of its header";
        png_image_free(&image);
        return false;
    }
    // Set before the stride is worked out, because the row size depends on the format: a row 3
    // pixels wide takes 12 bytes, so the stride is -12.
    image.format = PNG_FORMAT_RGBA;
    static_assert(sizeof(engine::Rgba8) == 4);
    // A negative stride writes the bottom row first, as textures hold their rows.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out, stride, nullptr)) {
        fault = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

png_image blankImage() {
    png_image image;
    // libpng expects the struct zeroed, apart from its version, before a read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

} // namespace

bool PngDecoder::decodeFile(const std::filesystem::path& file, int width, int height, engine::Rgba8* out,
                            std::string& fault) {
    png_image image = blankImage();
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        fault = image.message;
        png_image_free(&image);
        return false;
    }
    return finish(image, width, height, out, fault);
}

} // namespace platform
