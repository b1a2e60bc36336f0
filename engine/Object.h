#pragma once
// Everything that lives in a scene (objects and their components) derives from Object.
// A Ref is a non-owning reference that reads as null once its target has been freed,
// so a component may keep references to objects that are destroyed under it.

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True from the moment Destroy was asked for; the object goes away at the end of the frame.
    bool isDestroyed() const { return destroyRequested_; }

protected:
    bool destroyRequested_ = false;

private:
    template <class T> friend class Ref;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life_;
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Alive and not waiting to be destroyed at the end of this frame.
    bool live() const {
        T* t = get();
        return t && !t->isDestroyed();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

} // namespace engine
