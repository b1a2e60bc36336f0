#pragma once
// The pictures of the first-time hints and the settings panel, all in ui/:
//   hint_hand (256 x 256): a white gloved hand whose index finger points up and to the left; its
//     fingertip is at handTip (unit coordinates of the picture, centre (0, 0), y up);
//   hint_mask (640 x 280): what a mask does: a yellow shape with a mask over its left half, a blue
//     dip, and the result, blue everywhere but the covered half, which stays yellow;
//   icon_settings, icon_symbols (128 x 128): white glyphs with a soft shadow, like the other icons;
//   switch_on, switch_off (256 x 128): a green switch with its knob right, a grey one knob left.

#include "Sdf.h"

#include <filesystem>

class HintArt {
public:
    static constexpr Point handTip{-0.58, 0.72};

    static bool write(const std::filesystem::path& folder);
};
