#pragma once
// Replaces every form of the global operator new and delete (plain, array, nothrow, sized,
// aligned) with malloc/aligned_alloc and free that count every heap allocation in
// app::AllocCounter, so the report and the benchmarks can show that a round in steady state
// allocates nothing. Every form has to be replaced: a library that allocates with one form and
// frees with another must meet the same heap, or the sanitizer build reports a mismatch.
// Include it in exactly one source file of an executable (its main file); a library must not.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "app/AllocCounter.h"

namespace app::counting {

inline void* Allocate(std::size_t size) noexcept {
    AllocCounter::Increment();
    return std::malloc(size ? size : 1);
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept {
    AllocCounter::Increment();
    auto a = static_cast<std::size_t>(align);
    if (a < sizeof(void*)) a = sizeof(void*);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    return std::aligned_alloc(a, rounded);
}

// The throwing forms loop on the new-handler as the standard asks.
inline void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* p = Allocate(size)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

inline void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t align) {
    for (;;) {
        if (void* p = AllocateAligned(size, align)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

} // namespace app::counting

// The pairing of malloc with free is on purpose; GCC's inliner cannot see that the replaced
// operator new is malloc and warns about a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return app::counting::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return app::counting::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return app::counting::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return app::counting::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t al) {
    return app::counting::AllocateAlignedOrThrow(size, al);
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return app::counting::AllocateAlignedOrThrow(size, al);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return app::counting::AllocateAligned(size, al);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return app::counting::AllocateAligned(size, al);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
