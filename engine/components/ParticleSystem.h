#pragma once
// A particle effect: while playing it emits particles, each starting in startColor at the
// effect's origin and flying off at a speed in a random direction within a cone around the
// effect's up, pulled down by gravity, until its lifetime is over. A burst of burstCount
// particles comes out on the first frame after Play. Directions are drawn from the engine's
// random source, so a seeded run repeats exactly. Stop ends the emission and lets the live
// particles play out; switching the effect off clears them.
//
// The live particles are exposed read-only for drawing: positions are in the effect's local
// space unless worldSpace is set (then particles stay where they were emitted when the effect moves).

#include "base/Math.h"
#include "engine/Component.h"

#include <vector>

namespace engine {

struct Particle {
    Vec3 position;  // local or world space, by the effect's worldSpace
    Vec3 velocity;  // units per second
    Color color;    // startColor when it was emitted
    float size = 0; // world units across
    float age = 0;  // seconds since it was emitted
    float lifetime = 0;
};

class ParticleSystem : public Component {
public:
    static void Describe(ClassBuilder<ParticleSystem>& c);

    Color startColor = Color::white(); // taken by particles emitted from now on
    bool playOnAwake = true;           // plays each time the effect becomes active and enabled
    float emissionRate = 10;           // particles per second while playing
    int burstCount = 0;                // particles at once when it starts playing
    float duration = 0;                // seconds of emission after Play; 0: until stopped
    float lifetime = 1;                // seconds
    float speed = 2;                   // units per second
    float spreadDegrees = 360;         // width of the cone of directions around up; 360: any direction
    float startSize = 0.1f;            // world units
    float gravity = 0;                 // units per second squared, downward
    int maxParticles = 100;            // emission waits while this many live
    bool worldSpace = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void emit(int count);

    bool playing_ = false;
    bool burstPending_ = false;
    float playedFor_ = 0;
    float emissionDebt_ = 0; // fraction of a particle owed to the next frame
    std::vector<Particle> particles_;
};

} // namespace engine
