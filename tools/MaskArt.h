#pragma once
// The round shape and everything drawn from the mask shapes: the white layer template and the
// shape's outline, the 16 stencils (alpha exactly 255 where they cut, 0 elsewhere), the 16
// mask-button icons, the 16 frame-mask overlays shown over the player's shape while a mask is
// selected, and the menu's logo (ui/logo).

#include <filesystem>

class MaskArt {
public:
    static constexpr int shapeSize = 512; // layer, stencils and frame masks
    static constexpr int iconSize = 128;

    // Writes shapes/, masks/, icons/, frames/ and ui/logo under `assets`; false if a file could not be
    // written.
    static bool write(const std::filesystem::path& assets);
};
