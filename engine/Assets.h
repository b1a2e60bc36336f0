#pragma once
// Assets that scene files name: sprites (a texture, a rectangle, a pivot and pixels per unit),
// audio clips and animation controllers (AnimationController.h). Where they come from (files decoded by a
// platform library, or made in a test) is an AssetSource's business.

#include "base/Math.h"
#include "base/Texture.h"

#include <memory>
#include <string>

namespace engine {

struct AnimationController;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(Rect, Rect) = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // in texture pixels
    Vec2 pivot{0.5f, 0.5f};    // fraction of the rectangle
    float pixelsPerUnit = 100; // world units are 100 pixels unless a sprite says otherwise

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit);
    // World-space size of the sprite at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

struct AudioClip {
    std::string name;
    float lengthSeconds = 0;
    std::shared_ptr<void> native; // decoded samples, owned by the audio backend
};

enum class AssetKind { Sprite, Clip, Animation };

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Null when there is no such asset.
    virtual std::shared_ptr<Sprite> sprite(const std::string& name) = 0;
    virtual std::shared_ptr<AudioClip> clip(const std::string& name) = 0;
    // "animations/pulse" for assets/animations/pulse.json. This default serves none: a source
    // that holds animations overrides it (MemoryAssetSource does).
    virtual std::shared_ptr<AnimationController> animation(const std::string& name);
    // Why an asset that was asked for is not served, for the message of the scene that names it
    // ("/game/assets/ui/play.png: not a PNG picture"); empty when the source has nothing to add.
    virtual std::string fault(AssetKind kind, const std::string& name) const;
};

} // namespace engine
