/*
 * Turns one JSON value into a typed member by switching on the kind in its FieldType and writing
 * through an untyped pointer. Scalars go to the sceneValues readers, assets are fetched by name
 * from the AssetSource, and a list calls read again for its elements. Object fields, component
 * fields, binding targets and object arguments share readObject, which hands string paths to
 * findPath. The pointers found lead into the prototype, so its objects must be built before
 * settings are read. A fault leaves as a SceneError thrown by SceneLocation::fail.
 */
#include "engine/SceneFieldReader.h"

#include "engine/Binding.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"

#include <nlohmann/json.hpp>

namespace engine {

using namespace sceneValues;

namespace {

const char* const objectExpected = "an object path or {\"template\": name}";

std::string missingAsset(const char* what, const std::string& name, const AssetSource& assets,
                         AssetKind kind) {
    std::string message = std::string("no ") + what + " named '" + name + "' among the assets";
    // The asset source may know why the load failed; an empty reason leaves just the "no ...
    // named" part.
    if (std::string why = assets.fault(kind, name); !why.empty()) message += ": " + why;
    return message;
}

} // namespace

// The casts below are unchecked: member must point to an object of exactly the C++ type that
// belongs to type.kind. A member may already be changed when a fault is thrown, so the half-read
// component must not be used afterwards.
void SceneFieldReader::read(const FieldType& type, const SceneJson& v, void* member, const GameObject* scope,
                            const SceneLocation& at) const {
    switch (type.kind) {
    case FieldKind::Int:
        *static_cast<int*>(member) = readInt(v, at);
        break;
    case FieldKind::Float:
        *static_cast<float*>(member) = readFloat(v, at);
        break;
    case FieldKind::Bool:
        *static_cast<bool*>(member) = readBool(v, at);
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(member) = readText(v, at);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(member) = readColor(v, at);
        break;
    case FieldKind::Vec2:
        *static_cast<Vec2*>(member) = readVec2(v, at);
        break;
    case FieldKind::Vec3:
        *static_cast<Vec3*>(member) = readVec3(v, at);
        break;
    case FieldKind::Object:
        *static_cast<Ref<GameObject>*>(member) = Ref<GameObject>(readObject(v, scope, at));
        break;
    case FieldKind::Component:
        readComponent(type, v, member, scope, at);
        break;
    case FieldKind::Sprite: {
        auto& sprite = *static_cast<std::shared_ptr<Sprite>*>(member);
        // JSON null clears the reference and asks for no asset, whereas a name that yields no
        // sprite is a fault. Clips and animations below follow the same rule.
        if (v.is_null()) {
            sprite.reset();
            break;
        }
        std::string name = readText(v, at);
        sprite = assets_.sprite(name);
        if (!sprite) at.fail(missingAsset("sprite", name, assets_, AssetKind::Sprite));
        break;
    }
    case FieldKind::Clip: {
        auto& clip = *static_cast<std::shared_ptr<AudioClip>*>(member);
        if (v.is_null()) {
            clip.reset();
            break;
        }
        std::string name = readText(v, at);
        clip = assets_.clip(name);
        if (!clip) at.fail(missingAsset("audio clip", name, assets_, AssetKind::Clip));
        break;
    }
    case FieldKind::Animation: {
        auto& animation = *static_cast<std::shared_ptr<AnimationController>*>(member);
        if (v.is_null()) {
            animation.reset();
            break;
        }
        std::string name = readText(v, at);
        animation = assets_.animation(name);
        if (!animation) at.fail(missingAsset("animation", name, assets_, AssetKind::Animation));
        break;
    }
    case FieldKind::Binding:
        readBinding(v, *static_cast<Binding*>(member), scope, at);
        break;
    case FieldKind::Enum:
        readEnum(type, v, member, at);
        break;
    case FieldKind::List:
        // Checked before the clear, so a value of the wrong shape does not empty the list first.
        if (!v.is_array()) at.fail("expected a list, got " + describe(v));
        type.listClear(member); // the file's list replaces the class's default one
        // Each new element is filled before the next is appended, so no element pointer is kept
        // while the list grows. Lists of lists work through the recursion, and their locations
        // grow as in "grid[1][0]".
        for (std::size_t i = 0; i < v.size(); ++i)
            read(*type.element, v[i], type.listAppend(member), scope, at.atIndex(i));
        break;
    }
}

// Matches the text exactly, case included, against the type's names. The names passed on the way
// are collected, so that when none fits the message can list them all. The value is stored through
// enumSet because the enum's own C++ type is not known here.
void SceneFieldReader::readEnum(const FieldType& type, const SceneJson& v, void* member,
                                const SceneLocation& at) const {
    const std::string name = readText(v, at);
    std::string names;
    for (std::size_t k = 0; k < type.enumCount; ++k) {
        const EnumMember& m = type.enumMembers[k];
        if (name == m.name) {
            type.enumSet(member, m.value);
            return;
        }
        names += std::string(k == 0 ? "" : ", ") + m.name;
    }
    at.fail("'" + name + "' is none of " + names);
}

// Returns null only for JSON null; a reference that leads nowhere throws instead. Callers can
// therefore take null to mean "deliberately empty".
GameObject* SceneFieldReader::readObject(const SceneJson& v, const GameObject* scope,
                                         const SceneLocation& at) const {
    if (v.is_null()) return nullptr;
    if (v.is_string()) return findPath(v.get<std::string>(), scope, at);
    if (!v.is_object() || !v.contains("template"))
        at.fail(std::string("expected ") + objectExpected + ", got " + describe(v));
    rejectUnknownKeys(v, {"template"}, at);
    std::string name = readText(v["template"], at.atMember("template"));
    GameObject* t = scene_.findTemplate(name);
    if (!t) at.fail("no template named '" + name + "'");
    return t;
}

// Splits off the first segment to choose the root and leaves the rest to findChild: "A/B/C" picks
// root "A" and looks up "B/C" below it. Without a slash, substr takes the whole path and the root
// itself is the result. With a scope, other templates and the scene's roots cannot be reached by
// path.
GameObject* SceneFieldReader::findPath(const std::string& path, const GameObject* scope,
                                       const SceneLocation& at) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    GameObject* root = nullptr;
    if (scope) {
        if (first != scope->name())
            at.fail("no object '" + path + "' in template '" + scope->name() +
                    "' (paths inside a template start with its own name)");
        // The scope is const only as a parameter; the references stored in fields need a mutable
        // object, as the roots below give.
        root = const_cast<GameObject*>(scope);
    } else {
        for (auto& r : scene_.roots)
            if (r->name() == first) root = r.get();
    }
    GameObject* found = root && slash != std::string::npos ? root->findChild(path.substr(slash + 1)) : root;
    if (!found)
        at.fail("no object '" + path + "' in " + (scope ? "template '" + scope->name() + "'" : "the scene"));
    return found;
}

// Uses assignComponent as both test and store: it is offered the object's components in order, and
// the first one it accepts ends the search. On an object with two fitting components the earlier
// one is taken.
void SceneFieldReader::readComponent(const FieldType& type, const SceneJson& v, void* member,
                                     const GameObject* scope, const SceneLocation& at) const {
    GameObject* obj = readObject(v, scope, at);
    if (!obj) {
        type.assignComponent(member, nullptr);
        return;
    }
    for (auto& c : obj->components())
        if (type.assignComponent(member, c.get())) return;
    // The class is looked up only to name it in the message; if it is not registered, the text
    // says "such".
    const ClassInfo* wanted = classes().find(type.componentType);
    at.fail("object '" + obj->path() + "' has no " + (wanted ? wanted->name : std::string("such")) +
            " component");
}

// Resolves a binding in dependent steps: the target object, then the component on it, then the
// operation on that component's class, and last the argument that the operation calls for. Each
// step has its own location, so a fault points at the key that caused it.
void SceneFieldReader::readBinding(const SceneJson& v, Binding& out, const GameObject* scope,
                                   const SceneLocation& at) const {
    if (!v.is_object())
        at.fail("expected a binding {\"target\", \"component\", \"op\", \"arg\"}, got " + describe(v));
    rejectUnknownKeys(v, {"target", "component", "op", "arg"}, at);
    // The const operator[] used below requires the key to exist, so missing keys must be caught
    // here.
    for (const char* key : {"target", "component", "op"})
        if (!v.contains(key)) at.fail(std::string("the binding has no \"") + key + "\"");

    GameObject* target = readObject(v["target"], scope, at.atMember("target"));
    if (!target) at.atMember("target").fail("a binding needs a target object");
    const SceneLocation componentAt = at.atMember("component");
    const std::string className = readText(v["component"], componentAt);
    const ClassInfo* klass = classes().find(className);
    if (!klass) componentAt.fail("unknown component type '" + className + "'");
    Component* component = nullptr;
    // The class must be the very one named, compared by its ClassInfo; the first such component is
    // kept.
    for (auto& c : target->components())
        if (!component && c->klass() == klass) component = c.get();
    if (!component) componentAt.fail("object '" + target->path() + "' has no " + className + " component");

    const SceneLocation opAt = at.atMember("op");
    const std::string opName = readText(v["op"], opAt);
    const OpInfo* op = klass->findOp(opName);
    if (!op) opAt.fail("unknown operation '" + opName + "' of " + className);

    // Starting afresh drops whatever the class's default binding held; readArg sets at most one
    // member of the argument, so old values would otherwise remain in the rest.
    out = Binding{};
    out.target = Ref<Component>(component);
    out.op = opName;
    // A missing "arg" becomes a null pointer, which is different from a JSON null: the latter is a
    // given value, and clears an object argument.
    readArg(*op, className, v.contains("arg") ? &v["arg"] : nullptr, out.arg, scope, at.atMember("arg"));
}

void SceneFieldReader::readArg(const OpInfo& op, const std::string& className, const SceneJson* arg,
                               OpArg& out, const GameObject* scope, const SceneLocation& at) const {
    const std::string what = "operation '" + op.name + "' of " + className;
    if (op.arg == ArgKind::None) {
        // Even "arg": null is refused here, since the key is present.
        if (arg) at.fail(what + " takes no argument");
        return;
    }
    // From here on arg can be dereferenced, because fail does not return.
    if (!arg) at.fail(what + " takes " + argKindName(op.arg) + " as \"arg\"");
    switch (op.arg) {
    case ArgKind::None:
        break;
    case ArgKind::Object:
        out.object = Ref<GameObject>(readObject(*arg, scope, at));
        break;
    case ArgKind::Int:
        out.i = readInt(*arg, at);
        break;
    case ArgKind::Float:
        out.f = readFloat(*arg, at);
        break;
    case ArgKind::Bool:
        out.b = readBool(*arg, at);
        break;
    case ArgKind::Text:
        out.text = readText(*arg, at);
        break;
    }
}

} // namespace engine
