#include "engine/components/ParticleSystem.h"

namespace engine {

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.field("startColor", &ParticleSystem::startColor)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    if (isActiveAndEnabled()) playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

} // namespace engine
