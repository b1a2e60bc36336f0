/*
 * Writes the sampled tracks of an animation state onto a game object, over base values taken from
 * it. capture() has to run before apply(), which works from those bases. Written values are
 * remembered in their slots, so a later capture can tell the animator's own leftovers from changes
 * made elsewhere.
 */
#include "engine/AnimationPose.h"

#include <algorithm>

namespace engine {

template <class C> void AnimationPose::Tint<C>::capture(GameObject& obj) {
    C* c = obj.GetComponent<C>();
    // A different component gets a fresh slot, so the old one's colours do not affect its base.
    if (c != target.get()) {
        target = Ref<C>(c);
        slot = {};
    }
    if (c) slot.take(c->color);
}

template <class C>
void AnimationPose::Tint<C>::apply(std::optional<Color> colour, std::optional<float> alpha) {
    C* c = target.get();
    if (!c) return;
    Color out = colour.value_or(slot.base);
    // Alpha multiplies: a base of 0.8 and a key of 0.5 give 0.4.
    if (alpha) out.a = std::clamp(out.a * *alpha, 0.0f, 1.0f);
    c->color = slot.write(out);
}

void AnimationPose::capture(GameObject& obj) {
    position_.take(obj.localPosition());
    scale_.take(obj.localScale());
    rotation_.take(obj.localRotation());
    sprite_.capture(obj);
    image_.capture(obj);
    text_.capture(obj);
}

void AnimationPose::apply(GameObject& obj, const AnimationState& state, float time) {
    // Collected first, so the order of the tracks does not matter where two of them combine.
    std::optional<Vec3> position, offset, scale;
    std::optional<float> rotation, alpha;
    std::optional<Color> colour;
    for (auto& track : state.tracks) {
        const auto v = track.sample(time);
        switch (track.property) {
        case TrackProperty::Offset:
            offset = Vec3{v[0], v[1], v[2]};
            break;
        case TrackProperty::Position:
            position = Vec3{v[0], v[1], v[2]};
            break;
        case TrackProperty::Scale:
            scale = Vec3{v[0], v[1], v[2]};
            break;
        case TrackProperty::Rotation:
            rotation = v[0];
            break;
        case TrackProperty::Color:
            colour = Color{v[0], v[1], v[2], v[3]};
            break;
        case TrackProperty::Alpha:
            alpha = v[0];
            break;
        }
    }
    // Position replaces the base and offset adds to it: with base x 10, offset 2 gives 12, or 7
    // with position 5.
    if (position || offset)
        obj.setLocalPosition(position_.write(position.value_or(position_.base) + offset.value_or(Vec3{})));
    if (scale) obj.setLocalScale(scale_.write(scale_.base.scaled(*scale)));
    if (rotation) obj.setLocalRotation(rotation_.write(rotation_.base + *rotation));
    if (colour || alpha) {
        sprite_.apply(colour, alpha);
        image_.apply(colour, alpha);
        text_.apply(colour, alpha);
    }
}

} // namespace engine
