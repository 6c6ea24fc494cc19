// The game's counting operator new and delete, in an executable of their own (as in the game):
// every form counts, gives usable memory of its alignment and pairs with every delete the
// language allows for it. Under AddressSanitizer every block must be the sanitizer's own heap
// block (so overflows and leaks are still seen) and no pairing may report a mismatch: a form
// left out used to meet the sanitizer's operator new and die at start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "app/CountingAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define FINFEAST_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FINFEAST_TEST_ASAN 1
#endif
#endif
#ifdef FINFEAST_TEST_ASAN
// The sanitizer runtime's own questions about its heap (GCC ships no header for them).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace {

// Keeps the compiler from folding an allocation and its release away.
void Escape(void* p) {
    asm volatile("" : : "g"(p) : "memory");
}

struct Form {
    const char* name;
    size_t size;
    size_t align; // what the block must be aligned to
    std::function<void*(size_t)> allocate;
    std::function<void(void*, size_t)> release;
};

constexpr auto kAlign = std::align_val_t{64};
const std::nothrow_t& nt = std::nothrow;

std::vector<Form> Forms() {
    using std::size_t;
    const size_t plain = alignof(std::max_align_t);
    return {
        {"new, delete", 24, plain, [](size_t n) { return ::operator new(n); },
         [](void* p, size_t) { ::operator delete(p); }},
        {"new, sized delete", 24, plain, [](size_t n) { return ::operator new(n); },
         [](void* p, size_t n) { ::operator delete(p, n); }},
        {"new[], delete[]", 100, plain, [](size_t n) { return ::operator new[](n); },
         [](void* p, size_t) { ::operator delete[](p); }},
        {"new[], sized delete[]", 100, plain, [](size_t n) { return ::operator new[](n); },
         [](void* p, size_t n) { ::operator delete[](p, n); }},
        {"nothrow new, delete", 40, plain, [](size_t n) { return ::operator new(n, nt); },
         [](void* p, size_t) { ::operator delete(p); }},
        {"nothrow new, nothrow delete", 40, plain, [](size_t n) { return ::operator new(n, nt); },
         [](void* p, size_t) { ::operator delete(p, nt); }},
        {"nothrow new[], delete[]", 40, plain, [](size_t n) { return ::operator new[](n, nt); },
         [](void* p, size_t) { ::operator delete[](p); }},
        {"nothrow new[], nothrow delete[]", 40, plain,
         [](size_t n) { return ::operator new[](n, nt); },
         [](void* p, size_t) { ::operator delete[](p, nt); }},
        {"zero bytes", 0, plain, [](size_t n) { return ::operator new(n); },
         [](void* p, size_t) { ::operator delete(p); }},
        {"aligned new, aligned delete", 72, 64, [](size_t n) { return ::operator new(n, kAlign); },
         [](void* p, size_t) { ::operator delete(p, kAlign); }},
        {"aligned new, sized aligned delete", 72, 64,
         [](size_t n) { return ::operator new(n, kAlign); },
         [](void* p, size_t n) { ::operator delete(p, n, kAlign); }},
        {"aligned new[], aligned delete[]", 200, 64,
         [](size_t n) { return ::operator new[](n, kAlign); },
         [](void* p, size_t) { ::operator delete[](p, kAlign); }},
        {"aligned new[], sized aligned delete[]", 200, 64,
         [](size_t n) { return ::operator new[](n, kAlign); },
         [](void* p, size_t n) { ::operator delete[](p, n, kAlign); }},
        {"aligned nothrow new, aligned nothrow delete", 1, 64,
         [](size_t n) { return ::operator new(n, kAlign, nt); },
         [](void* p, size_t) { ::operator delete(p, kAlign, nt); }},
        {"aligned nothrow new[], aligned delete[]", 1, 64,
         [](size_t n) { return ::operator new[](n, kAlign, nt); },
         [](void* p, size_t) { ::operator delete[](p, kAlign); }},
        {"aligned nothrow new[], aligned nothrow delete[]", 1, 64,
         [](size_t n) { return ::operator new[](n, kAlign, nt); },
         [](void* p, size_t) { ::operator delete[](p, kAlign, nt); }},
    };
}

TEST(CountingAllocator, EveryFormCountsGivesAlignedMemoryAndPairsWithItsDeletes) {
    for (const Form& f : Forms()) {
        SCOPED_TRACE(f.name);
        const uint64_t before = app::AllocCounter::Count();
        void* p = f.allocate(f.size);
        Escape(p);
        EXPECT_EQ(app::AllocCounter::Count(), before + 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % f.align, 0u);
        std::memset(p, 0xA5, f.size); // the whole block is ours (the sanitizer checks it)
#ifdef FINFEAST_TEST_ASAN
        EXPECT_EQ(__sanitizer_get_ownership(p), 1);
        EXPECT_GE(__sanitizer_get_allocated_size(p), f.size);
#endif
        f.release(p, f.size);
    }
}

// What the language emits for new-expressions of ordinary and over-aligned types, and what the
// standard library's containers and smart pointers use.
struct alignas(128) Wide {
    char bytes[300];
};

TEST(CountingAllocator, ExpressionsAndLibraryContainersUseTheCountingForms) {
    const uint64_t before = app::AllocCounter::Count();
    {
        auto one = std::make_unique<Wide>();
        auto many = std::make_unique<Wide[]>(3);
        Escape(one.get());
        Escape(many.get());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one.get()) % alignof(Wide), 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many.get()) % alignof(Wide), 0u);
        std::vector<Wide> v(5);
        std::string s(1000, 'x');
        auto shared = std::make_shared<std::string>(s);
        Escape(v.data());
        Escape(shared.get());
        int* nothrowInt = new (std::nothrow) int(7);
        Escape(nothrowInt);
        delete nothrowInt; // nothrow new pairs with plain delete
    }
    EXPECT_GE(app::AllocCounter::Count(), before + 6);
}

#ifndef FINFEAST_TEST_ASAN
// (The sanitizer ends the process on a request this large instead of failing it, with or
// without this allocator, so only the plain build checks the failure path.)
TEST(CountingAllocator, FailedRequestsAskTheNewHandlerThenThrowOrGiveNull) {
    static int calls = 0;
    calls = 0;
    std::set_new_handler([] {
        if (++calls == 2) std::set_new_handler(nullptr);
    });
    volatile size_t hugeRequest = SIZE_MAX / 2; // not a constant: no warning at build
    const size_t huge = hugeRequest;
    EXPECT_THROW(Escape(::operator new(huge)), std::bad_alloc);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(Escape(::operator new(huge, kAlign)), std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](huge, kAlign, std::nothrow), nullptr);
    std::set_new_handler(nullptr);
}
#endif

} // namespace
