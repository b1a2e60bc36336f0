/*
 * Turns asset names into shared sprites, sound clips and animation controllers read from one
 * folder. A public lookup goes through cached(), which answers from the map of loaded assets or
 * the map of failures, and otherwise runs the matching load function. That function gets a path
 * from AssetFile, reads the file and returns an object or fills in the fault text. fault() reads
 * the failure maps and loads nothing, so it has a reason to give only after a lookup has failed.
 * Lookups change the maps without a lock, so they must not overlap.
 */
#include "platform/assets/FolderAssetSource.h"

#include "base/Log.h"
#include "engine/AnimationFile.h"
#include "engine/ContentFile.h"
#include "platform/assets/AssetFile.h"
#include "platform/assets/PngDecoder.h"
#include "platform/assets/PngHeader.h"
#include "platform/assets/WavInfo.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

// The asset of the name, from the cache, else loaded once; a failure is logged and remembered.
template <class T, class Load>
std::shared_ptr<T> cached(std::map<std::string, std::shared_ptr<T>>& found,
                          std::map<std::string, std::string>& missing, const std::string& name, Load load) {
    if (auto it = found.find(name); it != found.end()) return it->second;
    // A failed name is answered here without touching the disk again, so a file added later stays
    // unseen by this object.
    if (missing.count(name)) return nullptr;
    std::string fault;
    auto made = load(fault);
    if (!made) {
        engine::log::info("assets: ", fault);
        missing[name] = std::move(fault);
        return nullptr;
    }
    return found[name] = std::move(made);
}

// Empty for a name that has not failed, whether it loaded or was never asked for.
std::string faultIn(const std::map<std::string, std::string>& missing, const std::string& name) {
    auto it = missing.find(name);
    return it == missing.end() ? std::string() : it->second;
}

} // namespace

FolderAssetSource::FolderAssetSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<engine::Sprite> FolderAssetSource::sprite(const std::string& name) {
    // The lambda runs only when both maps lack the name. Pictures, sounds and animations have maps
    // of their own, so one name can load as one kind and fail as another.
    return cached(sprites_, missingSprites_, name,
                  [&](std::string& fault) { return loadSprite(name, fault); });
}

std::shared_ptr<engine::AudioClip> FolderAssetSource::clip(const std::string& name) {
    return cached(clips_, missingClips_, name, [&](std::string& fault) { return loadClip(name, fault); });
}

std::shared_ptr<engine::AnimationController> FolderAssetSource::animation(const std::string& name) {
    return cached(animations_, missingAnimations_, name,
                  [&](std::string& fault) { return loadAnimation(name, fault); });
}

std::string FolderAssetSource::fault(engine::AssetKind kind, const std::string& name) const {
    switch (kind) {
    case engine::AssetKind::Sprite:
        return faultIn(missingSprites_, name);
    case engine::AssetKind::Clip:
        return faultIn(missingClips_, name);
    case engine::AssetKind::Animation:
        return faultIn(missingAnimations_, name);
    }
    return {};
}

std::shared_ptr<engine::AnimationController> FolderAssetSource::loadAnimation(const std::string& name,
                                                                              std::string& fault) const {
    const AssetFile file = AssetFile::animation(folder_, name);
    if (file.path.empty()) {
        fault = file.fault;
        return nullptr;
    }
    std::string text;
    // An empty text from readContentFile means success, so `fault` doubles as the result of the
    // read.
    if (fault = engine::readContentFile(file.path, text); !fault.empty()) return nullptr;
    auto parsed = engine::parseAnimationController(file.path.string(), text);
    if (!parsed.controller) {
        fault = parsed.error;
        return nullptr;
    }
    parsed.controller->name = name;
    return parsed.controller;
}

std::shared_ptr<engine::Sprite> FolderAssetSource::loadSprite(const std::string& name,
                                                              std::string& fault) const {
    const AssetFile file = AssetFile::picture(folder_, name);
    if (file.path.empty()) {
        fault = file.fault;
        return nullptr;
    }
    std::string why;
    const auto header = PngHeader::read(file.path, &why);
    if (!header) {
        fault = file.path.string() + ": " + why;
        return nullptr;
    }
    // Decoded when first drawn or read, or ahead of that by a preparer, never while a scene loads.
    const int w = header->width, h = header->height;
    // The lambda outlives this call, so it holds its own copies of the path and size. The decoder
    // compares that size with what the file holds by then, so a picture swapped for one of another
    // size is refused.
    auto texture = std::make_shared<engine::Texture>(w, h, [path = file.path, w, h](engine::Rgba8* pixels) {
        std::string why;
        if (PngDecoder::decodeFile(path, w, h, pixels, why)) return true;
        engine::log::info("assets: cannot decode ", path.string(), ": ", why, "; it shows transparent");
        return false;
    });
    texture->name = name;
    // A 64 x 32 picture gives the rectangle {0, 0, 64, 32}, which at 100 pixels per unit is 0.64 x
    // 0.32 units.
    auto made = engine::Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())},
                                       {0.5f, 0.5f}, 100);
    made->name = name;
    return made;
}

// Asks AssetFile anew on each call, past the cache, so it neither loads the clip nor records a
// failure.
std::filesystem::path FolderAssetSource::clipFile(const std::string& name) const {
    return AssetFile::sound(folder_, name).path;
}

std::shared_ptr<engine::AudioClip> FolderAssetSource::loadClip(const std::string& name,
                                                               std::string& fault) const {
    const AssetFile file = AssetFile::sound(folder_, name);
    if (file.path.empty()) {
        fault = file.fault;
        return nullptr;
    }
    auto made = std::make_shared<engine::AudioClip>();
    made->name = name;
    // Only a .wav is opened here; an .ogg is accepted unread and keeps the length a new AudioClip
    // starts with.
    if (file.path.extension() == ".wav") {
        std::string why;
        const auto header = WavInfo::read(file.path, &why);
        if (!header) {
            fault = file.path.string() + ": " + why;
            return nullptr;
        }
        made->lengthSeconds = static_cast<float>(header->lengthSeconds);
    }
    return made;
}

} // namespace platform
