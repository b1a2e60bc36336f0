#pragma once
// componentAs<T>(c): the component as a T when it is one, else null, as dynamic_cast answers; but
// the answer is found once for each registered class and T and then looked up in the class's
// table, since a frame asks it of every component it draws. A component of no registered class
// is asked with dynamic_cast each time.

#include "engine/ClassInfo.h"

#include <cstddef>
#include <type_traits>

namespace engine {

std::size_t nextCastSlot();

template <class T> std::size_t castSlot() {
    static const std::size_t slot = nextCastSlot();
    return slot;
}

// C is Component (a parameter, so that this header needs only its declaration).
template <class T, class C> T* componentAs(C* c) {
    static_assert(std::is_base_of_v<C, T>, "only a component class can be looked up this way");
    if (!c) return nullptr;
    const ClassInfo* klass = c->klass();
    if (!klass) return dynamic_cast<T*>(c);
    auto& answers = klass->castAnswers;
    const std::size_t slot = castSlot<T>();
    if (answers.size() <= slot) answers.resize(slot + 1, unknownCast);
    if (answers[slot] == unknownCast) answers[slot] = dynamic_cast<T*>(c) ? 1 : 0;
    return answers[slot] ? static_cast<T*>(c) : nullptr;
}

} // namespace engine
