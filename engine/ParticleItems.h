#pragma once
// The live particles of every running particle effect, as draw items (Kind::Particle) to lay over
// the world's sprites: each a square as wide as its size, centred on it, in its colour, fading out over the
// second half of its life, showing `dot` (a soft round picture), or a plain square when there is
// no dot. Effects in hierarchy order, each one's particles oldest first.

#include "engine/DrawList.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class ParticleItems {
public:
    // The picture every particle shows, from the engine's assets (DrawList::build looks it up).
    static constexpr const char* dotSprite = "ui/particle_dot";

    static std::vector<DrawItem> of(const Engine& engine, const std::shared_ptr<Sprite>& dot);
    // The share of its colour's alpha a particle keeps at this age.
    static float fade(float age, float lifetime);
};

} // namespace engine
