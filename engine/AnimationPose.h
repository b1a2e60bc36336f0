#pragma once
// What an animator moves on its object: the local position, scale and rotation, and the colour of
// the object's SpriteRenderer, Image and Text. The base values are taken when the animator starts
// and the tracks of a state are applied over them (AnimationController.h says how).
//
// Taken again at a restart, a value that code changed since the animator last wrote it becomes the
// new base, while one the animator left where it stopped keeps the old base. So a pulse switched
// off and on again pulses around the scale the game set in between, and a shrink that was cut
// short does not shrink the base.

#include "base/Math.h"
#include "engine/AnimationController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"

#include <optional>

namespace engine {

class AnimationPose {
public:
    void capture(GameObject& obj);
    // Writes only the properties that the state has tracks for.
    void apply(GameObject& obj, const AnimationState& state, float time);

    Vec3 basePosition() const { return position_.base; }
    Vec3 baseScale() const { return scale_.base; }
    float baseRotation() const { return rotation_.base; }

private:
    template <class T> struct Slot {
        T base{};
        T written{};
        bool hasWritten = false;
        void take(T current) {
            if (!hasWritten || !(current == written)) base = current;
        }
        T write(T value) {
            written = value;
            hasWritten = true;
            return value;
        }
    };

    template <class C> struct Tint {
        Ref<C> target;
        Slot<Color> slot;
        void capture(GameObject& obj);
        void apply(std::optional<Color> colour, std::optional<float> alpha);
    };

    Slot<Vec3> position_;
    Slot<Vec3> scale_;
    Slot<float> rotation_;
    Tint<SpriteRenderer> sprite_;
    Tint<Image> image_;
    Tint<Text> text_;
};

} // namespace engine
