#pragma once
// The game's icon for the desktop's menu, at the sizes of the freedesktop hicolor theme (16 to
// 512 pixels square): the round shape painted in layers as a level's reference shows it, a bottom
// colour and two more laid over it, each cut by one of the game's masks, on a rounded tile.
// Written as hicolor/NxN/apps/<name>.png under the given folder, as the icon theme lays them out.

#include <array>
#include <filesystem>
#include <string>

class IconArt {
public:
    static constexpr std::array<int, 8> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    static bool write(const std::filesystem::path& folder, const std::string& name);
};
