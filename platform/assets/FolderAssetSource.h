#pragma once
// Assets read from a folder: the sprite "masks/mask03" is <folder>/masks/mask03.png, an RGBA
// texture with rows bottom to top (pixel (0, 0) bottom-left), whole picture, pivot in the middle,
// 100 pixels per unit. Serving the sprite reads only the file's header; the pixels are decoded
// (PngDecoder) once, when first needed or ahead of that (Texture::prepare), and a file that
// turns out not to decode logs why and shows transparent. The clip "sounds/dip" is sounds/dip.wav
// (or .ogg); only its length is read here (from the WAV header; 0 for Ogg), decoding for playback
// is the audio backend's business. The animation "animations/pulse" is animations/pulse.json, an
// animation controller. Each asset is read once and shared; a missing or unreadable file, or a
// name that leads outside the folder, gives null and one log line, once per name (and fault()
// says what was wrong).

#include "engine/Assets.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

class FolderAssetSource : public engine::AssetSource {
public:
    explicit FolderAssetSource(std::filesystem::path folder);

    std::shared_ptr<engine::Sprite> sprite(const std::string& name) override;
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) override;
    std::shared_ptr<engine::AnimationController> animation(const std::string& name) override;
    std::string fault(engine::AssetKind kind, const std::string& name) const override;

    const std::filesystem::path& folder() const { return folder_; }
    // The sound file of the clip: its .wav, else its .ogg; empty when there is neither.
    std::filesystem::path clipFile(const std::string& name) const;

private:
    // Each gives null and sets `fault` when the asset cannot be had.
    std::shared_ptr<engine::Sprite> loadSprite(const std::string& name, std::string& fault) const;
    std::shared_ptr<engine::AudioClip> loadClip(const std::string& name, std::string& fault) const;
    std::shared_ptr<engine::AnimationController> loadAnimation(const std::string& name,
                                                               std::string& fault) const;

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<engine::AnimationController>> animations_;
    // Names that could not be had, with why.
    std::map<std::string, std::string> missingSprites_, missingClips_, missingAnimations_;
};

} // namespace platform
