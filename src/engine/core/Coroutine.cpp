/*
 * Supplies the memory of coroutine frames and records what a suspended coroutine waits for. Each
 * await_suspend just writes the kind of wait and its data into the promise, where the scheduler
 * finds them. Frames come from free lists by size, shared without a lock, so create and destroy
 * coroutines on one thread.
 */
#include "engine/core/Coroutine.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Size classes of 128 bytes; frames above the largest class go straight to the heap.
constexpr std::size_t kClassSize = 128;
constexpr std::size_t kClasses = 16;

// A free block holds the link in its own memory, so the lists need no storage besides their heads.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* heads[kClasses] = {};
    std::size_t inUse = 0;
    std::size_t heapAllocs = 0;
};

Pools& GetPools() {
    static Pools pools;
    return pools;
}

// Rounds up to a class: 1 to 128 bytes give 0, 129 gives 1, and 2048 gives 15, the last one
// pooled.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize - 1;
}

} // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    Pools& p = GetPools();
    ++p.inUse;
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        if (FreeBlock* b = p.heads[c]) {
            p.heads[c] = b->next;
            return b;
        }
        ++p.heapAllocs;
        // Allocates the full class size rather than `size`, because the block may later serve a
        // larger frame of the same class.
        return ::operator new((c + 1) * kClassSize);
    }
    ++p.heapAllocs;
    return ::operator new(size);
}

// `size` must be the one given to operator new, since it picks the list. Pooled blocks go back to
// their list and not to the heap, so the pool does not shrink.
void Coroutine::promise_type::operator delete(void* ptr, std::size_t size) {
    Pools& p = GetPools();
    --p.inUse;
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* b = static_cast<FreeBlock*>(ptr);
        b->next = p.heads[c];
        p.heads[c] = b;
        return;
    }
    ::operator delete(ptr);
}

void Coroutine::promise_type::unhandled_exception() {
    FF_ASSERT(false, "exception escaped a coroutine");
}

// The child's handle is shared, not released: this Coroutine still owns the frame and must outlive
// the wait.
void Coroutine::await_suspend(Handle outer) noexcept {
    // The scheduler resumes the child in place of the outer coroutine until it is done.
    auto& op = outer.promise();
    op.wait = WaitKind::Child;
    op.child = handle;
    handle.promise().parent = outer;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().readyFrame = Time::frameCount() + 1;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().resumeAt = Time::timeAsDouble() + seconds;
    // Sets the earliest frame as well as the time, so a wait of 0 seconds begun in frame 50 still
    // names frame 51.
    h.promise().readyFrame = Time::frameCount() + 1;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Realtime;
    h.promise().resumeAt = Time::realtimeSinceStartup() + seconds;
    h.promise().readyFrame = Time::frameCount() + 1;
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = WaitKind::EndOfFrame;
}

// await_ready has already tested the predicate once in this frame, so the next test is due in the
// following one.
void WaitUntil::await_suspend(Coroutine::Handle h) noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(pred);
    h.promise().readyFrame = Time::frameCount() + 1;
}

std::size_t CoroutineFramePool::BlocksInUse() {
    return GetPools().inUse;
}
std::size_t CoroutineFramePool::HeapAllocations() {
    return GetPools().heapAllocs;
}

} // namespace engine
