#pragma once
// Sprites, clips and animation controllers handed over in code, by name: assets made while the
// game runs (downloaded pictures) and the assets of tests.

#include "engine/AnimationController.h"
#include "engine/Assets.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MemoryAssetSource : public AssetSource {
public:
    // Replaces any asset of the same kind and name. An unnamed asset takes the name it is added under.
    void addSprite(const std::string& name, std::shared_ptr<Sprite> sprite);
    void addClip(const std::string& name, std::shared_ptr<AudioClip> clip);
    // A plain sprite over a new transparent texture of the given size, added and returned.
    std::shared_ptr<Sprite> addBlankSprite(const std::string& name, int width, int height,
                                           float pixelsPerUnit = 100);
    // A clip with no samples, added and returned.
    std::shared_ptr<AudioClip> addSilentClip(const std::string& name, float lengthSeconds = 1);
    // A controller built in code, checked and prepared first (AnimationController::prepare); an
    // unnamed one takes the name. Returns the fault (and adds nothing), empty on success.
    std::string addAnimation(const std::string& name, std::shared_ptr<AnimationController> controller);
    // A controller given as the text of an animation file (AnimationFile.h), named by name in messages.
    std::string addAnimationText(const std::string& name, std::string_view json);

    std::shared_ptr<Sprite> sprite(const std::string& name) override;
    std::shared_ptr<AudioClip> clip(const std::string& name) override;
    std::shared_ptr<AnimationController> animation(const std::string& name) override;

    std::size_t spriteCount() const { return sprites_.size(); }
    std::size_t clipCount() const { return clips_.size(); }
    std::size_t animationCount() const { return animations_.size(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<AnimationController>> animations_;
};

} // namespace engine
