#pragma once
// Sprites and clips handed over in code, by name: assets made while the game runs (downloaded
// pictures) and the assets of tests.

#include "engine/Assets.h"

#include <map>
#include <memory>
#include <string>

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

    std::shared_ptr<Sprite> sprite(const std::string& name) override;
    std::shared_ptr<AudioClip> clip(const std::string& name) override;

    std::size_t spriteCount() const { return sprites_.size(); }
    std::size_t clipCount() const { return clips_.size(); }

  private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
