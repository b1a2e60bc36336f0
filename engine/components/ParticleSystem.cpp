/*
 * Runs the effect as a small simulation stepped once per Update: live particles move and age
 * first, then new ones are added while the effect is playing. Play resets the emission state and
 * Stop ends it, and neither touches the live particles. OnDisable also clears them, so an effect
 * enabled again starts empty.
 */
#include "engine/components/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.field("startColor", &ParticleSystem::startColor)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("duration", &ParticleSystem::duration)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .field("startSize", &ParticleSystem::startSize)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    // Playing again while already playing changes nothing: the burst and the elapsed time are not
    // restarted.
    if (!isActiveAndEnabled() || playing_) return;
    playing_ = true;
    burstPending_ = burstCount > 0;
    playedFor_ = 0;
    emissionDebt_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    burstPending_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    particles_.clear();
}

void ParticleSystem::Update() {
    const float dt = std::max(engine().deltaTime(), 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    if (burstPending_) {
        burstPending_ = false;
        emit(burstCount);
    }
    // The emission of a frame is spread over whole particles; the rest waits for the next frame.
    const float emitting = duration > 0 ? std::clamp(duration - playedFor_, 0.0f, dt) : dt;
    // The fraction carries over: at 10 per second and frames of 0.25 s, 2.5 are owed, 2 come out
    // and 0.5 stays; the next frame owes 3.
    emissionDebt_ += std::max(emissionRate, 0.0f) * emitting;
    const int due = static_cast<int>(std::floor(emissionDebt_));
    emissionDebt_ -= static_cast<float>(due);
    emit(due);
    playedFor_ += dt;
    if (duration > 0 && playedFor_ >= duration) Stop();
}

void ParticleSystem::emit(int count) {
    // Particles beyond the room left are dropped, not owed later, because the caller has already
    // taken them off the debt.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
    const GameObject& obj = *gameObject();
    const Vec3 origin = worldSpace ? obj.worldPosition() : Vec3{};
    // Angle 0 points right, so 90 is up; a spread of 60 gives directions from 60 to 120 degrees.
    // In local space the object's rotation is left out.
    const float up = 90 + (worldSpace ? obj.worldRotation() : 0);
    const float half = std::clamp(spreadDegrees, 0.0f, 360.0f) / 2;
    Random& random = engine().effectsRandom();
    for (int i = 0; i < count; ++i) {
        const float angle = (up + random.range(-half, half)) * degToRad;
        Particle p;
        p.position = origin;
        p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

} // namespace engine
