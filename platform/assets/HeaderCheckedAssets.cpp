#include "platform/assets/HeaderCheckedAssets.h"

#include "engine/AnimationFile.h"
#include "engine/ContentFile.h"
#include "platform/assets/AssetFile.h"
#include "platform/assets/PngHeader.h"
#include "platform/assets/WavInfo.h"

#include <cstring>
#include <fstream>

namespace platform {
namespace {

// look() runs only when the name is absent. The returned reference stays valid as more names are
// added, because std::map does not move its elements.
template <class Map, class Look> auto& once(Map& seen, const std::string& name, Look look) {
    auto it = seen.find(name);
    if (it == seen.end()) it = seen.emplace(name, look()).first;
    return it->second;
}

// An empty answer means either that the name was served or that it has not been asked for yet.
template <class Map> std::string faultIn(const Map& seen, const std::string& name) {
    auto it = seen.find(name);
    return it == seen.end() ? std::string() : it->second.fault;
}

// Ogg files carry no length in a header worth reading here; the mark of their first page is enough.
bool startsAsOgg(const std::filesystem::path& file) {
    // A file shorter than 4 bytes fails the read, and the comparison is then skipped.
    std::ifstream in(file, std::ios::binary);
    char mark[4] = {};
    return in.read(mark, sizeof mark) && std::memcmp(mark, "OggS", 4) == 0;
}

} // namespace

HeaderCheckedAssets::Looked<engine::Sprite>
HeaderCheckedAssets::lookAtPicture(const std::string& name) const {
    const AssetFile file = AssetFile::picture(folder_, name);
    if (file.path.empty()) return {nullptr, file.fault};
    std::string why;
    const auto header = PngHeader::read(file.path, &why);
    if (!header) return {nullptr, file.path.string() + ": " + why};
    // No texture, but the same rectangle, pivot and scale as FolderAssetSource uses, so a scene
    // sees a sprite of the same measurements.
    auto sprite = engine::Sprite::create(nullptr, {0, 0, float(header->width), float(header->height)},
                                         {0.5f, 0.5f}, 100);
    sprite->name = name;
    return {sprite, {}};
}

HeaderCheckedAssets::Looked<engine::AudioClip>
HeaderCheckedAssets::lookAtSound(const std::string& name) const {
    const AssetFile file = AssetFile::sound(folder_, name);
    if (file.path.empty()) return {nullptr, file.fault};
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // A sound resolves to .ogg or .wav only, so what passes this branch is treated as WAVE. An Ogg
    // clip keeps its default length.
    if (file.path.extension() == ".ogg") {
        if (!startsAsOgg(file.path))
            return {nullptr, file.path.string() + ": not an Ogg sound (no Ogg page at its start)"};
        return {clip, {}};
    }
    std::string why;
    const auto header = WavInfo::read(file.path, &why);
    if (!header) return {nullptr, file.path.string() + ": " + why};
    clip->lengthSeconds = static_cast<float>(header->lengthSeconds);
    return {clip, {}};
}

HeaderCheckedAssets::Looked<engine::AnimationController>
HeaderCheckedAssets::lookAtAnimation(const std::string& name) const {
    const AssetFile file = AssetFile::animation(folder_, name);
    if (file.path.empty()) return {nullptr, file.fault};
    std::string text;
    // An empty string from readContentFile means success.
    if (std::string fault = engine::readContentFile(file.path, text); !fault.empty()) return {nullptr, fault};
    auto parsed = engine::parseAnimationController(file.path.string(), text);
    if (!parsed.controller) return {nullptr, parsed.error};
    parsed.controller->name = name;
    return {parsed.controller, {}};
}

std::shared_ptr<engine::Sprite> HeaderCheckedAssets::sprite(const std::string& name) {
    // The getter copies the shared pointer out while the map keeps its own, so repeated calls
    // share one object; after a failed look it is null.
    return once(sprites_, name, [&] { return lookAtPicture(name); }).asset;
}

std::shared_ptr<engine::AudioClip> HeaderCheckedAssets::clip(const std::string& name) {
    return once(clips_, name, [&] { return lookAtSound(name); }).asset;
}

std::shared_ptr<engine::AnimationController> HeaderCheckedAssets::animation(const std::string& name) {
    return once(animations_, name, [&] { return lookAtAnimation(name); }).asset;
}

std::string HeaderCheckedAssets::fault(engine::AssetKind kind, const std::string& name) const {
    switch (kind) {
    case engine::AssetKind::Sprite:
        return faultIn(sprites_, name);
    case engine::AssetKind::Clip:
        return faultIn(clips_, name);
    case engine::AssetKind::Animation:
        return faultIn(animations_, name);
    }
    return {};
}

} // namespace platform
