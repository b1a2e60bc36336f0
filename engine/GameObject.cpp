/*
 * Keeps a tree of objects by ownership, maps points between local and world space by walking that
 * tree, and runs component lifecycle steps when effective activity changes. SetActive, setParent
 * and addComponentOfType lead to refreshActivation, which compares the flags kept on each
 * component with the state wanted now and calls Awake, OnEnable or OnDisable to close the gap.
 * Nothing of this runs before live_ is set. Changes to the shape of the tree also go to the Engine
 * through noteTreeChanged.
 */
#include "engine/GameObject.h"

#include "base/Log.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, so nothing outlives the object it hangs from.
    children_.clear();
    // Implicit destruction would take members in reverse order of declaration, components_ before
    // children_; the explicit clears turn that round.
    components_.clear();
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Under an inactive parent, switching on changes only the flag: activeInHierarchy stays false, and
// the steps wait until the parent comes on and its refresh walks down to here.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // would hang an object below itself

    // Holds ownership between the old list and the new one. Erasing the entry without moving it
    // out first would delete this object in the middle of its own method.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        if (it == siblings.end()) return;
        self = std::move(*it);
        siblings.erase(it);
    } else if (live_ && Engine::exists()) {
        self = Engine::current().detach(this);
    }
    // A root that the engine does not hand over stays where it is, since its ownership could not
    // be taken.
    if (!self) return;

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        Engine::current().roots_.push_back(std::move(self));
    }
    noteTreeChanged();
    refreshActivation();
}

GameObject* GameObject::findChild(const std::string& relativePath) const {
    const GameObject* at = this;
    std::size_t start = 0;
    // For "a/b" the parts are "a", then "b" from start 2. After a trailing slash start equals the
    // size, which still passes, and the empty last part matches only a child with an empty name.
    while (at && start <= relativePath.size()) {
        std::size_t slash = relativePath.find('/', start);
        std::string part =
            relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->isDestroyed()) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
Vec3 rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * degToRad), s = std::sin(degrees * degToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

// Scales, then turns, then moves, and hands the result to the parent. With scale 2, rotation 90
// and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (5, 2, 0),
// give or take rounding.
Vec3 GameObject::localToWorld(Vec3 local) const {
    Vec3 p = rotate(local.scaled(localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->localToWorld(p) : p;
}

void GameObject::localToWorld(std::span<Vec3> points) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->localRotation_ == 0) {
            for (Vec3& p : points)
                p = p.scaled(o->localScale_) + o->localPosition_;
            continue;
        }
        const float c = std::cos(o->localRotation_ * degToRad), s = std::sin(o->localRotation_ * degToRad);
        for (Vec3& p : points) {
            const Vec3 v = p.scaled(o->localScale_);
            p = Vec3{v.x * c - v.y * s, v.x * s + v.y * c, v.z} + o->localPosition_;
        }
    }
}

// Undoes localToWorld in the opposite order, outermost parent first: move back, turn back, divide
// by the scale. An axis with scale 0 has no inverse and yields 0 instead of a division by zero.
Vec3 GameObject::worldToLocal(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->worldToLocal(world) : world;
    Vec3 d = rotate(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vec3 GameObject::worldPosition() const {
    return parent_ ? parent_->localToWorld(localPosition_) : localPosition_;
}

void GameObject::setWorldPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->worldToLocal(p) : p;
}

Vec3 GameObject::worldScale() const {
    return parent_ ? localScale_.scaled(parent_->worldScale()) : localScale_;
}

// Degrees add up without wrapping: 270 under a parent at 180 gives 450.
float GameObject::worldRotation() const {
    return parent_ ? localRotation_ + parent_->worldRotation() : localRotation_;
}

Component* GameObject::GetComponent(std::type_index type) const {
    const ClassInfo* wanted = classes().find(type);
    for (auto& c : components_) {
        const Component& component = *c;
        if (c->klass() == wanted || std::type_index(typeid(component)) == type) return c.get();
    }
    return nullptr;
}

Component* GameObject::addComponentOfType(std::type_index type) {
    const ClassInfo* info = classes().find(type);
    if (!info) {
        log::info("AddComponent on '", path(), "': the class is not registered");
        return nullptr;
    }
    auto c = info->create();
    c->klass_ = info;
    Component* raw = c.get();
    attachComponent(std::move(c));
    // Visits the older components and the children again too, but the flags on each component keep
    // steps already taken from running twice.
    if (live_) refreshActivation();
    return raw;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    components_.push_back(std::move(c));
    drawNote_ = 0;
    noteTreeChanged();
}

void GameObject::noteTreeChanged() {
    if (Engine::exists()) Engine::current().treeChanged();
}

bool GameObject::survivesSceneLoad() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->survivesSceneLoad_;
}

void GameObject::refreshActivation() {
    if (!live_ || isDestroyed()) return;
    const bool active = activeInHierarchy();
    // Index loops: a step may add components or children while this runs.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer stays good if a step adds a component: the vector may move its
        // unique_ptrs, but not the components they own.
        Component* c = components_[i].get();
        if (c->isDestroyed()) continue;
        // The flag is set before the call, so a refresh started from inside Awake, say by
        // SetActive, does not awaken the component again. The enable and disable flags below work
        // the same way.
        if (active && !c->awakened_) {
            c->awakened_ = true;
            c->Awake();
        }
        // Worked out afresh, unlike `active`, because Awake may have disabled or destroyed the
        // component or switched the object off; OnEnable must then not run.
        bool shouldRun = live_ && !c->isDestroyed() && activeInHierarchy() && c->enabled_;
        if (shouldRun && !c->enableCalled_) {
            c->enableCalled_ = true;
            if (!c->started_ && Engine::exists()) Engine::current().noteStartable();
            c->OnEnable();
        } else if (!shouldRun && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActivation();
}

// Only sets flags, down the whole subtree, so that each object and component below reads as
// destroyed at once; nothing is freed here.
void GameObject::markDestroyed() {
    destroyRequested_ = true;
    for (auto& c : components_)
        c->destroyRequested_ = true;
    for (auto& c : children_)
        c->markDestroyed();
}

} // namespace engine
