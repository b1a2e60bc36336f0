#include "platform/http/ImageLibrary.h"

#include "base/SharedLibrary.h"

#include <memory>

namespace platform {
namespace {

std::unique_ptr<ImageLibrary> loadImageLibrary(std::string& error) {
    // Its name on Linux, then on the platforms that name it plainly (Android).
    auto library = engine::SharedLibrary::open({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, error);
    if (!library) {
        error = "cannot load SDL2_image: " + error;
        return nullptr;
    }
    auto image = std::make_unique<ImageLibrary>();
    library->find("IMG_LoadTyped_RW", image->LoadTyped_RW);
    decltype(&::IMG_Init) init = nullptr;
    library->find("IMG_Init", init);
    if (!library->missing().empty()) {
        error = "SDL2_image has no " + library->missing();
        return nullptr;
    }
    // Its decoders' set-up is not safe to run on two threads at once: done here, once.
    init(IMG_INIT_PNG | IMG_INIT_JPG);
    return image;
}

} // namespace

const ImageLibrary* ImageLibrary::load(std::string& error) {
    return engine::loadOnce(loadImageLibrary, error);
}

} // namespace platform
