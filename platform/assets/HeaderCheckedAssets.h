#pragma once
// The assets of a folder as the start-up check sees them: each picture, sound and animation a
// scene names is looked at just enough to know it will load (a PNG's signature, IHDR and IEND; a
// WAVE header, or an Ogg page's mark; an animation file parsed whole), never decoded, so checking
// every scene stays fast. A picture is served as a sprite of the picture's size without pixels,
// a sound as a clip of its length without samples: stand-ins for a scene that is only parsed,
// never played. Each file is looked at once; fault() says what was wrong with one that was not
// served.

#include "engine/Assets.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

class HeaderCheckedAssets : public engine::AssetSource {
public:
    explicit HeaderCheckedAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::shared_ptr<engine::Sprite> sprite(const std::string& name) override;
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) override;
    std::shared_ptr<engine::AnimationController> animation(const std::string& name) override;
    std::string fault(engine::AssetKind kind, const std::string& name) const override;

    // How many different files were looked at, good or not.
    std::size_t checked() const { return sprites_.size() + clips_.size() + animations_.size(); }

private:
    template <class T> struct Looked {
        std::shared_ptr<T> asset; // null when the file is missing or broken
        std::string fault;
    };
    Looked<engine::Sprite> lookAtPicture(const std::string& name) const;
    Looked<engine::AudioClip> lookAtSound(const std::string& name) const;
    Looked<engine::AnimationController> lookAtAnimation(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, Looked<engine::Sprite>> sprites_;
    std::map<std::string, Looked<engine::AudioClip>> clips_;
    std::map<std::string, Looked<engine::AnimationController>> animations_;
};

} // namespace platform
