#pragma once
// The game-play scene's props:
//   diamond (128 x 128), panel (512 x 512), beam (512 x 512, white rays fading out, to tint and turn),
//   rope (32 x 256, repeats top to bottom), hook (128 x 192),
//   bucket_back, bucket_paint, bucket_front (512 x 512 each, drawn at one position in that order;
//   the paint is white, to be tinted),
//   particle_dot (64 x 64, soft), particle_drop (64 x 64); both white, to be tinted.

#include <filesystem>

class SceneryArt {
public:
    static bool write(const std::filesystem::path& folder);
};
