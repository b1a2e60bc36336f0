#pragma once
// Assets with no decoder: a sprite named "ui/button" exists when the asset folder holds
// "ui/button.png", and becomes a plain white texture of that picture's size (read from the PNG
// header), whole, pivot in the middle, 100 pixels per unit. A clip exists when a ".wav" or ".ogg"
// of its name does, and is silent. Sizes and names are right, so scenes load, lay out and are
// tapped as they would be with the real pictures. Each asset is made once and shared.

#include "engine/Assets.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class HeadlessAssets : public engine::AssetSource {
public:
    explicit HeadlessAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::shared_ptr<engine::Sprite> sprite(const std::string& name) override;
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) override;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path fileFor(const std::string& name, const char* extension) const;

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
};

} // namespace platform
