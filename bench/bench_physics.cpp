// Physics costs: the player's sweep against a crowded world, and the fixed step with a school
// of moving kinematic fish. Each benchmark also counts heap allocations per iteration once warm;
// the fixed step and the queries should make none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include <box2d/box2d.h>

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
long Allocs() {
    // Callers subtract two readings, so only the difference matters.
    return static_cast<long>(app::AllocCounter::Count());
}
} // namespace

namespace {

using namespace engine;

// A deterministic spread of boxes and circles over an area `side` wide.
void Populate(Scene& scene, Rng& rng, int count, float side, std::vector<Rigidbody2D*>* bodies) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateGameObject("c" + std::to_string(i));
        // Every third object goes on layer 2, which gives a masked query something to keep and
        // something to reject.
        go->layer = i % 3 == 0 ? 2 : 0;
        // The order of the random draws is part of the world's definition. Adding or moving one
        // changes every object after it for the same seed.
        go->transform().SetPosition({rng.Range(0.0f, side), rng.Range(0.0f, side), 0});
        go->transform().SetLocalEulerAngles({0, 0, rng.Range(0.0f, 360.0f)});
        if (i % 2 == 0) {
            go->AddComponent<BoxCollider2D>()->SetSize(
                {rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f)});
        } else {
            go->AddComponent<CircleCollider2D>()->SetRadius(rng.Range(0.3f, 1.0f));
        }
        // Fetched by the base type because the object may hold either a box or a circle.
        if (i % 7 == 0) go->GetComponent<Collider2D>()->isTrigger = true;
        // With a null list the colliders get no body. Otherwise each gets a kinematic one, and the
        // caller receives the pointers.
        if (bodies) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->bodyType = RigidbodyType2D::Kinematic;
            // Even indices are the boxes, so boxes ask for full kinematic contacts and circles do
            // not.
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
    // Casts are drawn up front to keep the generator out of the timed loop. The count must stay a
    // power of two for the index mask below.
    for (int i = 0; i < 256; ++i) {
        origins.push_back({rng.Range(0.0f, 100.0f), rng.Range(0.0f, 100.0f)});
        dirs.push_back(Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized());
    }
    Physics2D::BoxCast(origins[0], {1, 0.5f}, 0, dirs[0], hits, 8, dist); // warm the buffers
    size_t k = 0;
    long hitsTotal = 0;
    const long before = Allocs();
    for (auto _ : state) {
        // Masking with 255 wraps the index: cast 256 reuses entry 0.
        const size_t i = k++ & 255;
        hitsTotal += Physics2D::BoxCast(origins[i], {1, 0.5f}, 30, dirs[i], hits, 8, dist);
        benchmark::DoNotOptimize(hits);
    }
    // The counter is divided by the iteration count, so a single allocation in a long run shows as
    // a small fraction, not as 0.
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocs() - before),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["hits/iter"] =
        benchmark::Counter(static_cast<double>(hitsTotal), benchmark::Counter::kAvgIterations);
}
// The argument is the sweep length in a world 100 wide.
BENCHMARK(BM_BoxCast500)->Arg(1)->Arg(10)->Arg(50);

void BM_OverlapCircle500(benchmark::State& state) {
    Scene scene;
    Rng rng(11);
    Populate(scene, rng, 500, 100, nullptr);
    Collider2D* out[16];
    size_t k = 0;
    // This warm-up passes no layer mask, whereas the timed calls ask for layer 2 only.
    Physics2D::OverlapCircle({50, 50}, 5, out, 16);
    const long before = Allocs();
    for (auto _ : state) {
        // The probe steps along the middle of the world, x from 0 to 99, then starts again.
        const float x = static_cast<float>(k++ % 100);
        benchmark::DoNotOptimize(Physics2D::OverlapCircle({x, 50}, 5, out, 16, 1u << 2));
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocs() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapCircle500);

// The game's pattern: a few fish move, then the player sweeps. Only the moved colliders
// should need bringing up to date, not all 500.
void BM_BoxCast500AfterMoves(benchmark::State& state) {
    Scene scene;
    Rng rng(7);
    // Same seed, object count and cast sequence as BM_BoxCast500. Its run at distance 10 is
    // therefore the baseline, and the extra time here comes from the moves.
    Populate(scene, rng, 500, 100, nullptr);
    std::vector<Transform*> movers;
    // Populate creates its objects without a parent, so the roots include all 500.
    for (GameObject* go : scene.Roots())
        movers.push_back(&go->transform());
    RaycastHit2D hits[8];
    const int moves = static_cast<int>(state.range(0));
    std::vector<Vec2> origins, dirs;
    for (int i = 0; i < 256; ++i) {
        origins.push_back({rng.Range(0.0f, 100.0f), rng.Range(0.0f, 100.0f)});
        dirs.push_back(Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized());
    }
    Physics2D::BoxCast(origins[0], {1, 0.5f}, 0, dirs[0], hits, 8, 10);
    size_t k = 0, m = 0;
    float wobble = 0.01f;
    const long before = Allocs();
    for (auto _ : state) {
        for (int j = 0; j < moves; ++j) {
            // The counter carries on between iterations, so the moves go round the whole world.
            // With 10 moves, the first iteration takes objects 0 to 9 and the next 10 to 19.
            Transform& t = *movers[m++ % movers.size()];
            const Vec3 p = t.position();
            t.SetPosition({p.x + wobble, p.y, p.z});
        }
        wobble = -wobble;
        const size_t i = k++ & 255;
        benchmark::DoNotOptimize(
            Physics2D::BoxCast(origins[i], {1, 0.5f}, 30, dirs[i], hits, 8, 10));
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocs() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxCast500AfterMoves)->Arg(1)->Arg(10);

// The collision library alone, on the same world: the dynamic tree's query and the shape
// overlap test, no layers and no sync. What OverlapCircle500 and BoxCast500 are held against.
struct RawWorld {
    b2DynamicTree tree;
    std::vector<b2PolygonShape> boxes;
    std::vector<b2CircleShape> circles;
    std::vector<b2Transform> xf;
    // One index ties everything together: shapes[i], xf[i] and the tree's user data i describe the
    // same object. The pointers lead into boxes and circles.
    std::vector<const b2Shape*> shapes;

    explicit RawWorld(uint64_t seed) {
        Rng rng(seed);
        // The reserve is required, not just faster: shapes keeps addresses of elements, and a
        // vector that grew would move them. Each vector receives 250, well within 500.
        boxes.reserve(500);
        circles.reserve(500);
        for (int i = 0; i < 500; ++i) {
            const float x = rng.Range(0.0f, 100.0f), y = rng.Range(0.0f, 100.0f);
            // Random degrees become radians for b2Rot, so 180 gives about 3.1416.
            const float angle = rng.Range(0.0f, 360.0f) * 3.14159265f / 180;
            xf.emplace_back(b2Vec2(x, y), b2Rot(angle));
            if (i % 2 == 0) {
                b2PolygonShape& b = boxes.emplace_back();
                // SetAsBox takes half extents, hence the division: a side of 2 is passed as 1.
                b.SetAsBox(rng.Range(0.5f, 2.0f) / 2, rng.Range(0.5f, 2.0f) / 2);
                shapes.push_back(&b);
            } else {
                b2CircleShape& c = circles.emplace_back();
                c.m_radius = rng.Range(0.3f, 1.0f);
                shapes.push_back(&c);
            }
            b2AABB box;
            shapes.back()->ComputeAABB(&box, xf.back(), 0);
            // The user data holds the index itself cast to a pointer. It must be cast back to an
            // integer and never dereferenced.
            tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
        }
    }
};

void BM_RawTreeOverlapCircle500(benchmark::State& state) {
    RawWorld w(11);
    struct Query {
        RawWorld* w;
        const b2Shape* probe;
        b2Transform at;
        b2AABB box;
        int found = 0;
        bool QueryCallback(int32 proxy) {
            const auto i = reinterpret_cast<uintptr_t>(w->tree.GetUserData(proxy));
            // The tree only compares bounding boxes, so each candidate still needs the exact shape
            // test.
            if (b2TestOverlap(w->shapes[i], 0, probe, 0, w->xf[i], at)) ++found;
            // Returning false ends the tree query. The limit of 16 matches the result array in
            // BM_OverlapCircle500.
            return found < 16;
        }
    };
    b2CircleShape circle;
    circle.m_radius = 5;
    size_t k = 0;
    for (auto _ : state) {
        // A new Query each time resets the found count to zero.
        Query q{&w, &circle, b2Transform(b2Vec2(static_cast<float>(k++ % 100), 50), b2Rot(0)), {}};
        circle.ComputeAABB(&q.box, q.at, 0);
        w.tree.Query(&q, q.box);
        benchmark::DoNotOptimize(q.found);
    }
}
BENCHMARK(BM_RawTreeOverlapCircle500);

// A box swept a short way: the tree's query over the swept box, then the library's shape cast
// against each candidate.
void BM_RawTreeBoxCast500(benchmark::State& state) {
    RawWorld w(7);
    Rng rng(7);
    std::vector<Vec2> origins, dirs;
    for (int i = 0; i < 256; ++i) {
        origins.push_back({rng.Range(0.0f, 100.0f), rng.Range(0.0f, 100.0f)});
        dirs.push_back(Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized());
    }
    const float dist = static_cast<float>(state.range(0));
    b2PolygonShape caster;
    // Half extents again: this is the 1 by 0.5 box that the engine benchmark casts.
    caster.SetAsBox(0.5f, 0.25f);
    struct Query {
        RawWorld* w;
        const b2Shape* caster;
        b2Transform at;
        b2Vec2 move;
        int hits = 0;
        bool QueryCallback(int32 proxy) {
            const auto i = reinterpret_cast<uintptr_t>(w->tree.GetUserData(proxy));
            b2ShapeCastInput in;
            in.proxyA.Set(w->shapes[i], 0);
            in.proxyB.Set(caster, 0);
            in.transformA = w->xf[i];
            in.transformB = at;
            // Only the caster, proxy B, moves. The stored shape keeps its default zero
            // translation.
            in.translationB = move;
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &in)) ++hits;
            // Every candidate is tested, with no early stop.
            return true;
        }
    };
    size_t k = 0;
    for (auto _ : state) {
        const size_t i = k++ & 255;
        // 0.5236 radians is 30 degrees, the angle BM_BoxCast500 uses.
        Query q{&w, &caster, b2Transform(b2Vec2(origins[i].x, origins[i].y), b2Rot(0.5236f)),
                b2Vec2(dirs[i].x * dist, dirs[i].y * dist)};
        b2AABB start, end;
        caster.ComputeAABB(&start, q.at, 0);
        b2Transform moved = q.at;
        moved.p += q.move;
        caster.ComputeAABB(&end, moved, 0);
        // The box does not turn while it moves, so the union of its start and end bounds encloses
        // the whole sweep. A long diagonal sweep also takes in much empty space: length 50 at 45
        // degrees spans over 35 units each way, so more candidates reach the shape cast.
        start.Combine(end);
        w.tree.Query(&q, start);
        benchmark::DoNotOptimize(q.hits);
    }
}
BENCHMARK(BM_RawTreeBoxCast500)->Arg(1)->Arg(10)->Arg(50);

// 300 moving kinematic bodies among 200 static colliders, in a 60-wide tank.
void BM_FixedStep300Kinematic(benchmark::State& state) {
    Scene scene;
    Rng rng(3);
    std::vector<Rigidbody2D*> bodies;
    // Both calls share one generator, so the 300 moving objects depend on the 200 fixed ones being
    // created first. Swapping the calls gives a different world.
    Populate(scene, rng, 200, 60, nullptr);
    Populate(scene, rng, 300, 60, &bodies);
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < 200; ++i)
        world.OnFixedStep(); // buffers reach their working size
    long step = 0;
    long contacts = 0;
    const long before = Allocs();
    for (auto _ : state) {
        // The counter rises before the test, so the first reversal comes on timed step 100 and the
        // next on 200. The loop over the bodies is timed too, but spread over 100 steps.
        if (++step % 100 == 0)
            for (Rigidbody2D* b : bodies)
                b->velocity = -b->velocity; // stay in the tank
        world.OnFixedStep();
        // Read after the step, so it reflects that step's result. The average shows how much
        // contact work the timing stands for.
        contacts += static_cast<long>(world.ContactCount());
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocs() - before),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["contacts"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStep300Kinematic)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
