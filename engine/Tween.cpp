#include "engine/Tween.h"
// Placeholder until the tween system lands.
namespace engine {
TweenBuilder& TweenBuilder::delay(float s) { t_->delay = s; return *this; }
TweenBuilder& TweenBuilder::onComplete(Component* o, std::string op) { t_->owner = o; t_->completion = std::move(op); t_->hasOwner = true; return *this; }
void Tweens::step(std::uint64_t, double, float) {}
void Tweens::clear() { tweens_.clear(); }
} // namespace engine
