#pragma once
// A scene object: a name, an active flag, a place in the hierarchy, a transform and components.
// Roots are owned by the Engine (or by a scene prototype); a parent owns its children, by index.

#include "base/Math.h"
#include "engine/ComponentCast.h"
#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Engine;

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // "Root/Child/Grandchild", for messages and the headless driver.
    std::string path() const;

    // Activation. activeSelf is the object's own flag; activeInHierarchy also needs every parent active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Moves the object under another parent (null: a root of the scene). Keeps the local
    // position and scale, as when a template is cloned under a parent.
    void setParent(GameObject* parent);
    GameObject* findChild(const std::string& relativePath) const;

    // Transform. Positions and scales are 3D; rotation is about the view axis, in degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    float worldRotation() const;
    // Maps a point given in this object's local space to world space.
    Vec3 localToWorld(Vec3 local) const;
    // The same for each point, in one walk up the parents: the same sums as point by point.
    void localToWorld(std::span<Vec3> points) const;
    Vec3 worldToLocal(Vec3 world) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // A note the draw list keeps on the object of what its components hold for drawing, so that a
    // frame need not look through them again; 0 (nothing noted) again whenever a component comes.
    std::uint8_t drawNote() const { return drawNote_; }
    void setDrawNote(std::uint8_t note) const { drawNote_ = note; }
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            T* t = nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                t = componentAs<T>(c.get());
            } else {
                t = dynamic_cast<T*>(c.get());
            }
            if (t) return t;
        }
        return nullptr;
    }
    Component* GetComponent(std::type_index type) const;
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component of a registered class; creation and enable steps run at once when the object is live.
    template <class T> T* AddComponent() {
        auto* c = addComponentOfType(typeid(T));
        return static_cast<T*>(c);
    }
    Component* addComponentOfType(std::type_index type);

    // Survives scene loads (applies to the whole hierarchy of its root).
    bool survivesSceneLoad() const;
    void setSurvivesSceneLoad(bool keep) { survivesSceneLoad_ = keep; }

    bool isTemplate() const { return isTemplate_; }

private:
    friend class Engine;
    friend class Component;
    friend struct BuildAccess;
    friend struct EngineAccess;

    void attachComponent(std::unique_ptr<Component> c);
    void refreshActivation(); // runs creation/enable/disable steps after the effective activity changed
    void markDestroyed();
    // Tells the engine that the tree of objects and components changed (a child or component came,
    // or the object moved), so its lists of components are made again when next asked for.
    static void noteTreeChanged();

    std::string name_;
    bool activeSelf_ = true;
    bool survivesSceneLoad_ = false;
    bool isTemplate_ = false;
    bool live_ = false; // registered with the engine, so lifecycle steps run
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_; // a parent owns its children
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::uint8_t drawNote_ = 0;
};

} // namespace engine
