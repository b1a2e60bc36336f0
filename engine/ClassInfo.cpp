/*
 * Answers lookups in the component tables and keeps the process's one registry. classes() builds
 * the registry on first use with the engine's own components in it, and insert() lets a table in
 * only if both its name and its type are new. Lookups are linear scans for an exact match and give
 * null on a miss.
 */
#include "engine/ClassInfo.h"

#include "engine/components/EngineComponents.h"

namespace engine {

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "nothing";
    case ArgKind::Object:
        return "an object";
    case ArgKind::Int:
        return "an integer";
    case ArgKind::Float:
        return "a number";
    case ArgKind::Bool:
        return "a boolean";
    case ArgKind::Text:
        return "a text";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::Bool:
        return "a boolean";
    case FieldKind::Text:
        return "a text";
    case FieldKind::Color:
        return "a colour";
    case FieldKind::Vec2:
        return "a 2D vector";
    case FieldKind::Vec3:
        return "a 3D vector";
    case FieldKind::Object:
        return "an object reference";
    case FieldKind::Component:
        return "a component reference";
    case FieldKind::Sprite:
        return "a sprite";
    case FieldKind::Clip:
        return "an audio clip";
    case FieldKind::Animation:
        return "an animation controller";
    case FieldKind::Enum:
        return "the name of one of its members";
    case FieldKind::Binding:
        return "a control binding";
    case FieldKind::List:
        return "a list";
    }
    return "?";
}

const FieldInfo* ClassInfo::findField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::findOp(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

// Matches the exact class only: asking for a base class does not find a class derived from it.
const ClassInfo* ClassRegistry::find(std::type_index type) const {
    for (auto& c : classes_)
        if (c->type == type) return c.get();
    return nullptr;
}

// On a repeat or a clash the new table is dropped and the earlier one returned, so after a clash
// the result may describe another class than the caller's. The scan stops at the first conflict,
// so one call records at most one clash.
const ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    for (auto& c : classes_) {
        const bool sameName = c->name == info->name, sameType = c->type == info->type;
        if (sameName && sameType) return *c;
        if (sameName || sameType) {
            clashes_.push_back(sameName ? "the component name \"" + info->name + "\" is given to two classes"
                                        : "one component class is registered as \"" + c->name + "\" and \"" +
                                              info->name + "\"");
            return *c;
        }
    }
    // Read before info is moved from, and only for a table that is accepted, so registering a
    // class twice does not list its step twice.
    if (info->frameStart) frameStarts_.push_back(info->frameStart);
    classes_.push_back(std::move(info));
    return *classes_.back();
}

// The static is initialised once, even when threads race to the first call. Registration is handed
// r directly, since calling classes() from inside the initialiser would re-enter it.
ClassRegistry& classes() {
    static ClassRegistry registry = [] {
        ClassRegistry r;
        registerEngineComponents(r);
        return r;
    }();
    return registry;
}

} // namespace engine
