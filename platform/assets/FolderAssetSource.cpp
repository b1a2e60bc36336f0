#include "platform/assets/FolderAssetSource.h"

#include "engine/AnimationFile.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/assets/WavHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// SDL surfaces run top to bottom; textures bottom to top.
std::shared_ptr<engine::Texture> textureFrom(SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    static_assert(sizeof(engine::Rgba8) == 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(h - 1 - y) * rgba->pitch;
        std::memcpy(static_cast<void*>(pixels.data() + static_cast<std::size_t>(y) * w), row, static_cast<std::size_t>(w) * 4);
    }
    return std::make_shared<engine::Texture>(w, h, std::move(pixels));
}

} // namespace

FolderAssetSource::FolderAssetSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<engine::Sprite> FolderAssetSource::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (missingSprites_.count(name)) return nullptr;
    auto made = loadSprite(name);
    if (!made) {
        missingSprites_.insert(name);
        return nullptr;
    }
    return sprites_[name] = std::move(made);
}

std::shared_ptr<engine::AudioClip> FolderAssetSource::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missingClips_.count(name)) return nullptr;
    auto made = loadClip(name);
    if (!made) {
        missingClips_.insert(name);
        return nullptr;
    }
    return clips_[name] = std::move(made);
}

std::shared_ptr<engine::AnimationController> FolderAssetSource::animation(const std::string& name) {
    if (auto it = animations_.find(name); it != animations_.end()) return it->second;
    if (missingAnimations_.count(name)) return nullptr;
    auto made = loadAnimation(name);
    if (!made) {
        missingAnimations_.insert(name);
        return nullptr;
    }
    return animations_[name] = std::move(made);
}

std::shared_ptr<engine::AnimationController> FolderAssetSource::loadAnimation(const std::string& name) const {
    const auto file = folder_ / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::log::info("assets: no animation ", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = engine::parseAnimationController(file.string(), text.str());
    if (!parsed.controller) {
        engine::log::info("assets: ", parsed.error);
        return nullptr;
    }
    parsed.controller->name = name;
    return parsed.controller;
}

std::shared_ptr<engine::Sprite> FolderAssetSource::loadSprite(const std::string& name) const {
    const auto file = folder_ / (name + ".png");
    if (!isFile(file)) {
        engine::log::info("assets: no picture ", file.string());
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load(file.string().c_str());
    if (!decoded) {
        engine::log::info("assets: cannot read ", file.string(), ": ", IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        engine::log::info("assets: cannot convert ", file.string(), ": ", SDL_GetError());
        return nullptr;
    }
    auto texture = textureFrom(rgba);
    SDL_FreeSurface(rgba);
    texture->name = name;
    auto made = engine::Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f}, 100);
    made->name = name;
    return made;
}

std::filesystem::path FolderAssetSource::clipFile(const std::string& name) const {
    for (const char* extension : {".wav", ".ogg"})
        if (auto file = folder_ / (name + extension); isFile(file)) return file;
    return {};
}

std::shared_ptr<engine::AudioClip> FolderAssetSource::loadClip(const std::string& name) const {
    auto made = std::make_shared<engine::AudioClip>();
    made->name = name;
    const auto file = clipFile(name);
    if (file.empty()) {
        engine::log::info("assets: no sound ", (folder_ / name).string(), ".wav or .ogg");
        return nullptr;
    }
    if (file.extension() == ".wav") {
        const auto header = WavHeader::read(file);
        if (!header) {
            engine::log::info("assets: ", file.string(), " is not a WAVE sound");
            return nullptr;
        }
        made->lengthSeconds = static_cast<float>(header->lengthSeconds);
    }
    return made;
}

} // namespace platform
