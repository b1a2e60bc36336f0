#pragma once
// Buttons and their glyphs. Backgrounds are white with a light grey lip, to be tinted by the scene;
// glyphs are white with a soft shadow, drawn over a tinted background.
//   button_round (256 x 256), button_rect (512 x 192), ring (256 x 256, a chosen button's mark),
//   dot (64 x 64, a progress step),
//   icon_play, icon_home, icon_reset, icon_sound_on, icon_sound_off, icon_rate, icon_continue,
//   icon_video, icon_skip (128 x 128 each).

#include <filesystem>

class UiArt {
public:
    static bool write(const std::filesystem::path& folder);
};
