#pragma once
// Fades its object in from transparent white to opaque white, starting half a second after each
// enable, and can hold the object's button unpressable until the fade is over. The fade replaces
// any tint: the object ends opaque white.

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class SpriteRenderer;
} // namespace engine

class AppearSlowly : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<AppearSlowly>& c);

    float t = 0;            // seconds of fade so far
    float duration = 1.0f;  // seconds the fade takes
    bool hasBttn = false;   // hold the object's button back until the fade is over
    bool isUiImage = false; // drawn by an interface image (else a sprite renderer)
    engine::Ref<engine::SpriteRenderer> mySp;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Button> myBttn;
    bool isLerping = false; // a fade is running

    void OnEnable() override;
    void Update() override;

    void DoLerp();

private:
    void StartLerping();
};
