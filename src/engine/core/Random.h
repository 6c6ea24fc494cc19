#pragma once
// Seeded pseudo-random numbers. Rng is one stream (xoshiro128**, seeded through splitmix64):
// deterministic for a seed on every platform, a few nanoseconds a draw, no allocation.
// Random is the scene's shared stream behind a static API; scene teardown puts it back to
// Random::kDefaultSeed so every run and every test starts from the same numbers.
#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Rng {
public:
    using State = std::array<uint32_t, 4>;

    explicit Rng(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    // Snapshot and restore, for replays and determinism checks.
    const State& state() const { return s; }
    void SetState(const State& st);

    // 32 uniformly distributed bits.
    uint32_t Next();
    // Uniform in [minInclusive, maxExclusive); min when max <= min. Unbiased.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; both ends can come up. With the bounds
    // swapped the result lies between them all the same.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform over the disc of radius 1 (length <= 1).
    Vec2 insideUnitCircle();
    // Uniform direction, length 1.
    Vec2 onUnitCircle();

private:
    State s{};
};

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 0x5EEDF15Eu;

    static void InitState(uint32_t seed) { Generator().InitState(seed); }
    static uint32_t Next() { return Generator().Next(); }
    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float value() { return Generator().value(); }
    static Vec2 insideUnitCircle() { return Generator().insideUnitCircle(); }
    static Vec2 onUnitCircle() { return Generator().onUnitCircle(); }

    static const Rng::State& state() { return Generator().state(); }
    static void SetState(const Rng::State& st) { Generator().SetState(st); }

    // The shared stream itself, for code that takes an Rng&.
    static Rng& Generator();
};

} // namespace engine
