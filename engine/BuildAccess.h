#pragma once
// Wiring for code that builds object trees outside the running game (the scene-file parser and
// the cloner): attaching components and children without running any lifecycle step.

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>

namespace engine {

struct BuildAccess {
    // A new component of the given class, attached to obj (not live: nothing runs).
    static Component* attach(GameObject& obj, const ClassInfo& klass, bool enabled) {
        auto c = klass.create();
        c->klass_ = &klass;
        c->enabled_ = enabled;
        Component* raw = c.get();
        obj.attachComponent(std::move(c));
        return raw;
    }
    static GameObject* adoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
        GameObject::noteTreeChanged();
        return parent.children_.back().get();
    }
    static void markTemplate(GameObject& obj) {
        obj.isTemplate_ = true;
        for (auto& c : obj.children_)
            markTemplate(*c);
    }
};

} // namespace engine
