#pragma once
// Replaces the global operator new and delete with malloc and free that count every heap
// allocation in app::AllocCounter, so the report and the benchmarks can show that a round in
// steady state allocates nothing. Include it in exactly one source file of an executable (its
// main file); a library must not include it.
#include <cstdlib>
#include <new>

#include "app/AllocCounter.h"

// The pairing of malloc with free is on purpose; GCC's inliner cannot see that the replaced
// operator new is malloc and warns about a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    app::AllocCounter::Increment();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
