/*
 * Keeps three separate maps from name to asset, so a sprite, a clip and a controller may share a
 * name. The add calls fill them, and the lookups hand back a shared pointer, or null for an
 * unknown name. Since ownership is shared, replacing an entry leaves the old asset alive for
 * whoever still holds it.
 */
#include "engine/MemoryAssetSource.h"

#include "engine/AnimationFile.h"

namespace engine {

// A null sprite is ignored, so an entry already under the name stays. Lookups go by the name given
// here, even when the sprite carries a different name of its own.
void MemoryAssetSource::addSprite(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (sprite->name.empty()) sprite->name = name;
    sprites_[name] = std::move(sprite);
}

void MemoryAssetSource::addClip(const std::string& name, std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    if (clip->name.empty()) clip->name = name;
    clips_[name] = std::move(clip);
}

std::shared_ptr<Sprite> MemoryAssetSource::addBlankSprite(const std::string& name, int width, int height,
                                                          float pixelsPerUnit) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = name;
    auto s = Sprite::create(std::move(texture), {0, 0, static_cast<float>(width), static_cast<float>(height)},
                            {0.5f, 0.5f}, pixelsPerUnit);
    // Passes a copy of the pointer, so the map and the caller share one sprite.
    addSprite(name, s);
    return s;
}

std::shared_ptr<AudioClip> MemoryAssetSource::addSilentClip(const std::string& name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->lengthSeconds = lengthSeconds;
    addClip(name, c);
    return c;
}

std::shared_ptr<Sprite> MemoryAssetSource::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> MemoryAssetSource::clip(const std::string& name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::string MemoryAssetSource::addAnimation(const std::string& name,
                                            std::shared_ptr<AnimationController> controller) {
    if (!controller) return name + ": no controller";
    if (controller->name.empty()) controller->name = name;
    // Runs before the store, so a controller that fails to prepare leaves the earlier entry in
    // place.
    if (auto problem = controller->prepare(name); !problem.empty()) return problem;
    animations_[name] = std::move(controller);
    return {};
}

std::string MemoryAssetSource::addAnimationText(const std::string& name, std::string_view json) {
    auto parsed = parseAnimationController(name, json);
    if (!parsed.controller) return parsed.error;
    animations_[name] = std::move(parsed.controller);
    return {};
}

std::shared_ptr<AnimationController> MemoryAssetSource::animation(const std::string& name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

} // namespace engine
