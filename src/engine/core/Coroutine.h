#pragma once
// Timed steps that resume once per frame, as C++20 coroutines owned by a component.
//
//   Coroutine Fade() { while (a > 0) { a -= Time::deltaTime(); co_await NextFrame(); } }
//   StartCoroutine(Fade());
//
// Awaitables: NextFrame(), WaitForSeconds(s) (scaled time), WaitForSecondsRealtime(s),
// WaitForEndOfFrame(), WaitUntil(pred), and another Coroutine (runs it to completion first).
// Coroutine frames come from a recycling block pool, so steady play does not touch the heap.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        int readyFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle(h) {}
    Coroutine(Coroutine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Coroutine() { Destroy(); }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a coroutine inside another runs the inner one first.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    void await_suspend(Handle outer) noexcept;
    void await_resume() noexcept {}

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Block pool behind coroutine frames (exposed for the allocation benchmark and tests).
struct CoroutineFramePool {
    static std::size_t BlocksInUse();
    static std::size_t HeapAllocations();

    // Makes room in the pool for `count` frames of the coroutine `make` returns, by making
    // them all at once and letting them go unstarted; later starts reuse the blocks.
    template <class Make> static void Prewarm(std::size_t count, Make&& make) {
        std::vector<Coroutine> made;
        made.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            made.push_back(make());
    }
};

} // namespace engine
