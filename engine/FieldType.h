#pragma once
// The types a component setting may have, as a flat table that the scene loader and the cloner
// read. Each C++ member type maps to one FieldType through fieldTypeOf<M>().

#include "base/Math.h"
#include "engine/Object.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct Sprite;
struct AudioClip;
struct AnimationController;
struct Binding;

enum class FieldKind {
    Int,
    Float,
    Bool,
    Text,
    Color,
    Vec2,
    Vec3,
    Object,    // Ref<GameObject>: an object of the same scene, or a template
    Component, // Ref<SomeComponent>: a component on an object of the same scene
    Sprite,    // std::shared_ptr<Sprite>: an asset
    Clip,      // std::shared_ptr<AudioClip>: an asset
    Animation, // std::shared_ptr<AnimationController>: an asset
    Binding,   // a control's call of a component operation
    Enum,      // an enumeration, named by its member's name in scene files (EnumMembers)
    List,      // std::vector of any of the above
};
const char* fieldKindName(FieldKind kind);

// One member of an enumeration setting: the name a scene file gives it, and its value.
struct EnumMember {
    const char* name;
    int value;
};

// An enumeration becomes a setting by specialising this with `static constexpr std::array<EnumMember,
// N> list`, every member once, in the namespace engine.
template <class E> struct EnumMembers;

struct FieldType {
    FieldKind kind;
    const FieldType* element = nullptr; // List: the element type

    // Component references: the referenced class, and how to bind the member to a candidate
    // (false when the candidate is of another class; a null candidate clears the member).
    std::type_index componentType = typeid(void);
    bool (*assignComponent)(void* member, Component* candidate) = nullptr;
    Component* (*readComponent)(const void* member) = nullptr;

    // Lists.
    void (*listClear)(void* list) = nullptr;
    void* (*listAppend)(void* list) = nullptr;
    std::size_t (*listSize)(const void* list) = nullptr;
    void* (*listAt)(void* list, std::size_t i) = nullptr;

    // Enumerations: the members, and the member's value read and written as an int.
    const EnumMember* enumMembers = nullptr;
    std::size_t enumCount = 0;
    int (*enumGet)(const void* member) = nullptr;
    void (*enumSet)(void* member, int value) = nullptr;
};

template <class M> struct FieldTypeOf; // specialised below for each supported member type

template <class M> const FieldType& fieldTypeOf() {
    return FieldTypeOf<M>::get();
}

#define ENGINE_PLAIN_FIELD(Type, Kind)                                                                       \
    template <> struct FieldTypeOf<Type> {                                                                   \
        static const FieldType& get() {                                                                      \
            static const FieldType t{FieldKind::Kind};                                                       \
            return t;                                                                                        \
        }                                                                                                    \
    };
ENGINE_PLAIN_FIELD(int, Int)
ENGINE_PLAIN_FIELD(float, Float)
ENGINE_PLAIN_FIELD(bool, Bool)
ENGINE_PLAIN_FIELD(std::string, Text)
ENGINE_PLAIN_FIELD(Color, Color)
ENGINE_PLAIN_FIELD(Vec2, Vec2)
ENGINE_PLAIN_FIELD(Vec3, Vec3)
ENGINE_PLAIN_FIELD(Ref<GameObject>, Object)
ENGINE_PLAIN_FIELD(std::shared_ptr<Sprite>, Sprite)
ENGINE_PLAIN_FIELD(std::shared_ptr<AudioClip>, Clip)
ENGINE_PLAIN_FIELD(std::shared_ptr<AnimationController>, Animation)
ENGINE_PLAIN_FIELD(Binding, Binding)
#undef ENGINE_PLAIN_FIELD

template <class C> struct FieldTypeOf<Ref<C>> {
    static_assert(std::is_base_of_v<Component, C>, "Ref fields name objects or components");
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f{FieldKind::Component};
            f.componentType = typeid(C);
            f.assignComponent = [](void* member, Component* candidate) {
                if (!candidate) {
                    *static_cast<Ref<C>*>(member) = Ref<C>();
                    return true;
                }
                auto* typed = dynamic_cast<C*>(candidate);
                if (!typed) return false;
                *static_cast<Ref<C>*>(member) = Ref<C>(typed);
                return true;
            };
            f.readComponent = [](const void* member) -> Component* {
                return static_cast<const Ref<C>*>(member)->get();
            };
            return f;
        }();
        return t;
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTypeOf<E> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f{FieldKind::Enum};
            f.enumMembers = EnumMembers<E>::list.data();
            f.enumCount = EnumMembers<E>::list.size();
            f.enumGet = [](const void* m) { return static_cast<int>(*static_cast<const E*>(m)); };
            f.enumSet = [](void* m, int v) { *static_cast<E*>(m) = static_cast<E>(v); };
            return f;
        }();
        return t;
    }
};

template <class E> struct FieldTypeOf<std::vector<E>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f{FieldKind::List};
            f.element = &fieldTypeOf<E>();
            f.listClear = [](void* l) { static_cast<std::vector<E>*>(l)->clear(); };
            f.listAppend = [](void* l) -> void* { return &static_cast<std::vector<E>*>(l)->emplace_back(); };
            f.listSize = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
            f.listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
            return f;
        }();
        return t;
    }
};

} // namespace engine
