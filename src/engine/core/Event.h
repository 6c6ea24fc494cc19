#pragma once
// Multicast notification. Subscribers run in subscription order; unsubscribing (even the
// running subscriber) during a raise is safe; subscribers added during a raise first run at
// the next raise.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle Subscribe(Handler fn, const void* owner = nullptr) {
        Handle h = ++lastHandle;
        slots.push_back(Slot{h, std::move(fn), owner, true, {}, false});
        return h;
    }
    // Convenience for subscribing a member function with its object as the owner key. A scene
    // object is held by its life handle: once it is destroyed the subscription does nothing
    // and is dropped, so a forgotten unsubscribe never calls into a freed object.
    template <class C> Handle Subscribe(C* obj, void (C::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Object, C>) {
            std::weak_ptr<LifeToken> life = obj->Life();
            Handle h = Subscribe(
                [obj, method, life](Args... a) {
                    if (auto l = life.lock(); l && l->alive) (obj->*method)(a...);
                },
                obj);
            slots.back().life = std::move(life);
            slots.back().held = true;
            return h;
        } else {
            return Subscribe([obj, method](Args... a) { (obj->*method)(a...); }, obj);
        }
    }

    void Unsubscribe(Handle h) {
        for (auto& s : slots)
            if (s.handle == h && s.live) {
                s.live = false;
                break;
            }
        Compact();
    }
    // Removes every subscription made with this owner key.
    void UnsubscribeOwner(const void* owner) {
        if (!owner) return;
        for (auto& s : slots)
            if (s.owner == owner) s.live = false;
        Compact();
    }
    void Clear() {
        for (auto& s : slots)
            s.live = false;
        Compact();
    }
    bool HasSubscribers() const {
        for (const auto& s : slots)
            if (!s.Dead()) return true;
        return false;
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& s : slots)
            n += s.Dead() ? 0 : 1;
        return n;
    }

    void Raise(Args... args) {
        size_t n = slots.size();
        ++raising;
        for (size_t i = 0; i < n; ++i) {
            // A deque keeps element addresses when subscribers are appended mid-raise.
            Slot& s = slots[i];
            if (s.live) s.fn(args...);
        }
        --raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Slot {
        Handle handle;
        Handler fn;
        const void* owner;
        bool live;
        std::weak_ptr<LifeToken> life; // set for scene-object subscribers
        bool held = false;             // the subscription lives as long as `life`
        bool Dead() const {
            if (!live) return true;
            if (!held) return false;
            auto l = life.lock();
            return !l || !l->alive;
        }
    };
    void Compact() {
        if (raising > 0) return;
        std::erase_if(slots, [](const Slot& s) { return s.Dead(); });
    }
    std::deque<Slot> slots;
    Handle lastHandle = 0;
    int raising = 0;
};

} // namespace engine
