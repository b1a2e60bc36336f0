#pragma once
// Every component class lists its settings and operations once, beside its code, in a static
// Describe(ClassBuilder<T>&). Scene files, timed calls, control bindings and animation events reach
// them only through these tables, under their exact names.
//
//   static void Describe(engine::ClassBuilder<DipController>& c) {
//       c.field("MoveDownPos", &DipController::MoveDownPos)
//        .op("MoveOutFromScreen", &DipController::MoveOutFromScreen);
//   }

#include "engine/FieldType.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

// What an operation takes. Controls may pass an object; the rest pass nothing.
enum class ArgKind { None, Object, Int, Float, Bool, Text };
const char* argKindName(ArgKind kind);

struct OpArg {
    Ref<GameObject> object;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string text;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(Component&)> address;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

class ClassInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // A step of the class itself, not of any one object, that the engine runs first in every
    // frame, whether or not an object of the class exists: where what another thread handed the
    // class since the last frame joins the game. Null for most classes.
    void (*frameStart)() = nullptr;

    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;

    // For componentAs: by cast slot, 1 when this class is the slot's class or derives from it, 0
    // when not, unknownCast until first asked.
    mutable std::vector<signed char> castAnswers;
};

constexpr signed char unknownCast = -1;

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A member of the class or of a base of it (a registry the class fills in).
    template <class M, class Owner> ClassBuilder& field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a field of the class or of one of its bases");
        info_.fields.push_back({name, &fieldTypeOf<M>(),
                                [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
        return *this;
    }

    ClassBuilder& op(const char* name, void (T::*fn)()) {
        info_.ops.push_back(
            {name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& op(const char* name, void (T::*fn)(GameObject*)) {
        info_.ops.push_back({name, ArgKind::Object, [fn](Component& c, const OpArg& a) {
                                 (static_cast<T&>(c).*fn)(a.object.get());
                             }});
        return *this;
    }
    ClassBuilder& op(const char* name, void (T::*fn)(int)) {
        info_.ops.push_back(
            {name, ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); }});
        return *this;
    }
    ClassBuilder& op(const char* name, void (T::*fn)(float)) {
        info_.ops.push_back(
            {name, ArgKind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); }});
        return *this;
    }
    ClassBuilder& op(const char* name, void (T::*fn)(bool)) {
        info_.ops.push_back(
            {name, ArgKind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.b); }});
        return *this;
    }
    ClassBuilder& op(const char* name, void (T::*fn)(std::string)) {
        info_.ops.push_back(
            {name, ArgKind::Text, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); }});
        return *this;
    }

    ClassBuilder& frameStart(void (*step)()) {
        info_.frameStart = step;
        return *this;
    }

private:
    ClassInfo& info_;
};

// The table of every component class the game knows, by name and by C++ type.
class ClassRegistry {
public:
    template <class T> const ClassInfo& add(const char* name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        ClassBuilder<T> builder(*info);
        T::Describe(builder);
        return insert(std::move(info));
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }
    // The frame-start steps of the classes registered so far, in the order of registration.
    const std::vector<void (*)()>& frameStarts() const { return frameStarts_; }
    // Registering the same class under the same name again is harmless; one name for two
    // classes, or two names for one, would leave scene files to the first table by chance. Each
    // such clash is kept here, and the program refuses to start while there is one.
    const std::vector<std::string>& clashes() const { return clashes_; }

private:
    const ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<void (*)()> frameStarts_;
    std::vector<std::string> clashes_;
};

// The one registry of the process. The engine's own components are in it from the start.
ClassRegistry& classes();

} // namespace engine
