#pragma once
// The file behind an asset name: "ui/play" is <folder>/ui/play.png as a picture, "sounds/dip" is
// sounds/dip.wav (else .ogg) as a sound, "animations/pulse" animations/pulse.json. A name that
// would lead outside the folder ("../x", "/etc/x") names no asset.

#include <filesystem>
#include <string>

namespace platform {

struct AssetFile {
    std::filesystem::path path; // empty when there is none
    std::string fault;          // why there is none: "<file>: no such file", or what is wrong with the name

    static AssetFile picture(const std::filesystem::path& folder, const std::string& name);
    static AssetFile sound(const std::filesystem::path& folder, const std::string& name);
    static AssetFile animation(const std::filesystem::path& folder, const std::string& name);
};

} // namespace platform
