#pragma once
// A particle effect: emits while playing, its particles starting in startColor.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    static void Describe(ClassBuilder<ParticleSystem>& c);

    Color startColor = Color::white();
    bool playOnAwake = true; // plays each time the effect becomes active and enabled

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
};

} // namespace engine
