#include "engine/components/Animator.h"

namespace engine {

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.op("SetTrigger", &Animator::SetTrigger).op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string name) {
    triggers_.insert(std::move(name));
}

void Animator::ResetTrigger(std::string name) {
    triggers_.erase(name);
}

} // namespace engine
