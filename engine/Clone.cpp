/*
 * Copies object trees in two passes that share one copier. The first, copyStructure, builds
 * objects and components depth first and records which copy stands for which original. The second,
 * copySettings, walks the recorded component pairs and copies field values, swapping references
 * through that record. The passes cannot be merged: a field may point to an object that is built
 * later, and it would then keep pointing to the original. Originals passed together share the
 * record, so references between their trees are redirected too.
 */
#include "engine/Clone.h"

#include "engine/Assets.h"
#include "engine/Binding.h"
#include "engine/BuildAccess.h"
#include "engine/Component.h"

#include <unordered_map>

namespace engine {
namespace {

struct Remap {
    std::unordered_map<const Object*, Object*> to;

    GameObject* object(GameObject* o) const {
        auto it = to.find(o);
        // A pointer with no recorded copy comes back unchanged, null included, since the keys are
        // addresses of real objects. The downcast holds because copyStructure pairs a GameObject
        // with a GameObject and a component with a component.
        return it == to.end() ? o : static_cast<GameObject*>(it->second);
    }
    Component* component(Component* c) const {
        auto it = to.find(c);
        return it == to.end() ? c : static_cast<Component*>(it->second);
    }
};

void copyValue(const FieldType& t, const void* src, void* dst, const Remap& m) {
    switch (t.kind) {
    case FieldKind::Int:
        *static_cast<int*>(dst) = *static_cast<const int*>(src);
        break;
    case FieldKind::Float:
        *static_cast<float*>(dst) = *static_cast<const float*>(src);
        break;
    case FieldKind::Bool:
        *static_cast<bool*>(dst) = *static_cast<const bool*>(src);
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(dst) = *static_cast<const Color*>(src);
        break;
    case FieldKind::Vec2:
        *static_cast<Vec2*>(dst) = *static_cast<const Vec2*>(src);
        break;
    case FieldKind::Vec3:
        *static_cast<Vec3*>(dst) = *static_cast<const Vec3*>(src);
        break;
    case FieldKind::Object:
        *static_cast<Ref<GameObject>*>(dst) =
            Ref<GameObject>(m.object(static_cast<const Ref<GameObject>*>(src)->get()));
        break;
    case FieldKind::Component:
        t.assignComponent(dst, m.component(t.readComponent(src)));
        break;
    case FieldKind::Sprite:
        *static_cast<std::shared_ptr<Sprite>*>(dst) = *static_cast<const std::shared_ptr<Sprite>*>(src);
        break;
    case FieldKind::Clip:
        *static_cast<std::shared_ptr<AudioClip>*>(dst) = *static_cast<const std::shared_ptr<AudioClip>*>(src);
        break;
    case FieldKind::Animation:
        *static_cast<std::shared_ptr<AnimationController>*>(dst) =
            *static_cast<const std::shared_ptr<AnimationController>*>(src);
        break;
    case FieldKind::Binding: {
        const auto& s = *static_cast<const Binding*>(src);
        auto& d = *static_cast<Binding*>(dst);
        // The whole binding is copied first for its other parts, then its two references are
        // replaced by the remapped ones; in the other order this assignment would undo them.
        d = s;
        d.target = Ref<Component>(m.component(s.target.get()));
        d.arg.object = Ref<GameObject>(m.object(s.arg.object.get()));
        break;
    }
    case FieldKind::Enum:
        t.enumSet(dst, t.enumGet(src));
        break;
    case FieldKind::List: {
        // Entries the copy's list already holds must go, or the source's would be appended after
        // them. The loop then recurses with the element type, so references held in lists are
        // redirected as well.
        t.listClear(dst);
        auto* srcList = const_cast<void*>(src);
        for (std::size_t i = 0, n = t.listSize(src); i < n; ++i)
            copyValue(*t.element, t.listAt(srcList, i), t.listAppend(dst), m);
        break;
    }
    }
}

class TreeCopier {
public:
    std::unique_ptr<GameObject> copyStructure(const GameObject& src) {
        auto dst = std::make_unique<GameObject>(src.name());
        remap_.to[&src] = dst.get();
        dst->SetActive(src.activeSelf()); // not live yet: no lifecycle step runs
        dst->setLocalPosition(src.localPosition());
        dst->setLocalScale(src.localScale());
        dst->setLocalRotation(src.localRotation());
        // The flag carries over from an original without a parent; a copy made from a child gets
        // false even when that child is marked.
        dst->setSurvivesSceneLoad(src.survivesSceneLoad() && !src.parent());
        for (auto& c : src.components()) {
            // A component without class information is left out of the copy and of the record, so
            // references to it still point to the original.
            if (!c->klass()) continue;
            Component* copy = BuildAccess::attach(*dst, *c->klass(), c->enabled());
            remap_.to[c.get()] = copy;
            pairs_.push_back({c.get(), copy});
        }
        for (std::size_t i = 0; i < src.childCount(); ++i)
            BuildAccess::adoptChild(*dst, copyStructure(*src.child(i)));
        return dst;
    }

    void copySettings() {
        for (auto& [src, dst] : pairs_)
            for (auto& f : src->klass()->fields)
                copyValue(*f.type, f.address(*const_cast<Component*>(src)), f.address(*dst), remap_);
    }

private:
    Remap remap_;
    std::vector<std::pair<const Component*, Component*>> pairs_;
};

} // namespace

std::vector<std::unique_ptr<GameObject>> Cloner::clone(const std::vector<const GameObject*>& originals) {
    TreeCopier copier;
    std::vector<std::unique_ptr<GameObject>> out;
    for (const GameObject* o : originals)
        out.push_back(copier.copyStructure(*o));
    copier.copySettings();
    return out;
}

std::unique_ptr<GameObject> Cloner::clone(const GameObject& original) {
    auto v = clone(std::vector<const GameObject*>{&original});
    return std::move(v.front());
}

} // namespace engine
