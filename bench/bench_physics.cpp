// Physics costs: the player's sweep against a crowded world, and the fixed step with a school
// of moving kinematic fish. Each benchmark also counts heap allocations per iteration once warm;
// the fixed step and the queries should make none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include "app/CountingAllocator.h"

namespace {
// Heap allocations so far, counted by the replaced operator new.
long Allocs() { return static_cast<long>(app::AllocCounter::Count()); }
} // namespace

namespace {

using namespace engine;

// A deterministic spread of boxes and circles over an area `side` wide.
void Populate(Scene& scene, Rng& rng, int count, float side, std::vector<Rigidbody2D*>* bodies) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateGameObject("c" + std::to_string(i));
        go->layer = i % 3 == 0 ? 2 : 0;
        go->transform().SetPosition({rng.Range(0.0f, side), rng.Range(0.0f, side), 0});
        go->transform().SetLocalEulerAngles({0, 0, rng.Range(0.0f, 360.0f)});
        if (i % 2 == 0) {
            go->AddComponent<BoxCollider2D>()->size = {rng.Range(0.5f, 2.0f),
                                                       rng.Range(0.5f, 2.0f)};
        } else {
            go->AddComponent<CircleCollider2D>()->radius = rng.Range(0.3f, 1.0f);
        }
        if (i % 7 == 0) go->GetComponent<Collider2D>()->isTrigger = true;
        if (bodies) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->bodyType = RigidbodyType2D::Kinematic;
            rb->useFullKinematicContacts = i % 2 == 0;
            rb->velocity = {rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)};
            bodies->push_back(rb);
        }
    }
}

void BM_BoxCast500(benchmark::State& state) {
    Scene scene;
    Rng rng(7);
    Populate(scene, rng, 500, 100, nullptr);
    RaycastHit2D hits[8];
    const float dist = static_cast<float>(state.range(0));
    std::vector<Vec2> origins, dirs;
    for (int i = 0; i < 256; ++i) {
        origins.push_back({rng.Range(0.0f, 100.0f), rng.Range(0.0f, 100.0f)});
        dirs.push_back(Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized());
    }
    Physics2D::BoxCast(origins[0], {1, 0.5f}, 0, dirs[0], hits, 8, dist); // warm the buffers
    size_t k = 0;
    long hitsTotal = 0;
    const long before = Allocs();
    for (auto _ : state) {
        const size_t i = k++ & 255;
        hitsTotal += Physics2D::BoxCast(origins[i], {1, 0.5f}, 30, dirs[i], hits, 8, dist);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(Allocs() - before), benchmark::Counter::kAvgIterations);
    state.counters["hits/iter"] =
        benchmark::Counter(static_cast<double>(hitsTotal), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxCast500)->Arg(1)->Arg(10)->Arg(50);

void BM_OverlapCircle500(benchmark::State& state) {
    Scene scene;
    Rng rng(11);
    Populate(scene, rng, 500, 100, nullptr);
    Collider2D* out[16];
    size_t k = 0;
    Physics2D::OverlapCircle({50, 50}, 5, out, 16);
    const long before = Allocs();
    for (auto _ : state) {
        const float x = static_cast<float>(k++ % 100);
        benchmark::DoNotOptimize(Physics2D::OverlapCircle({x, 50}, 5, out, 16, 1u << 2));
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(Allocs() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapCircle500);

// 300 moving kinematic bodies among 200 static colliders, in a 60-wide tank.
void BM_FixedStep300Kinematic(benchmark::State& state) {
    Scene scene;
    Rng rng(3);
    std::vector<Rigidbody2D*> bodies;
    Populate(scene, rng, 200, 60, nullptr);
    Populate(scene, rng, 300, 60, &bodies);
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < 200; ++i)
        world.OnFixedStep(); // buffers reach their working size
    long step = 0;
    long contacts = 0;
    const long before = Allocs();
    for (auto _ : state) {
        if (++step % 100 == 0)
            for (Rigidbody2D* b : bodies)
                b->velocity = -b->velocity; // stay in the tank
        world.OnFixedStep();
        contacts += static_cast<long>(world.ContactCount());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(Allocs() - before), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStep300Kinematic)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
