#pragma once
// The game's sounds, synthesised: music (a 16 s loop at 22.05 kHz), dip (a soft plop), continue
// (a chime), levelcomplete (a rising arpeggio) and click; the effects at 44.1 kHz. All mono, 16-bit.

#include <filesystem>

class SoundArt {
public:
    static bool write(const std::filesystem::path& folder);
};
