#pragma once
// Weak handle to a scene object: alive() turns false once the object is destroyed.
// Anything kept beyond the current call (pools, events, physics user data) holds one of these.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p), life(p ? p->Life() : nullptr) {}
    template <class U> Ref(const Ref<U>& o) : ptr(o.raw()), life(o.token()) {}

    bool alive() const { return life && life->alive; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? ptr : nullptr; }
    T* operator->() const {
        FF_ASSERT(alive(), "dereferencing a Ref to a destroyed object");
        return ptr;
    }
    T& operator*() const {
        FF_ASSERT(alive(), "dereferencing a Ref to a destroyed object");
        return *ptr;
    }
    void reset() {
        ptr = nullptr;
        life.reset();
    }
    // Identity comparisons work on dead handles too (a dead key stays a key).
    bool operator==(const Ref& o) const { return ptr == o.ptr; }
    bool operator==(const T* p) const { return ptr == p; }
    bool operator<(const Ref& o) const { return ptr < o.ptr; }

    T* raw() const { return ptr; }
    const std::shared_ptr<LifeToken>& token() const { return life; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

template <class T, class U> Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(r.alive() ? dynamic_cast<T*>(r.raw()) : nullptr);
}

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.raw()); }
};
