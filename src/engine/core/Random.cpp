#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

const bool g_registered = StaticReset::Register([] { Random::InitState(Random::kDefaultSeed); });

} // namespace

void Rng::InitState(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    s = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
    // xoshiro never leaves the all-zero state; splitmix practically never yields it, but make sure.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

void Rng::SetState(const State& st) {
    s = st;
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Rng::Next() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift with rejection of the short last bucket, so every value is equally likely.
    uint64_t product = uint64_t(Next()) * span;
    uint32_t low = uint32_t(product);
    if (low < span) {
        const uint32_t threshold = uint32_t(-span) % span;
        while (low < threshold) {
            product = uint64_t(Next()) * span;
            low = uint32_t(product);
        }
    }
    return int(int64_t(minInclusive) + int64_t(product >> 32));
}

float Rng::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1
    // (a division, not a multiply by the reciprocal, so the top value gives exactly 1).
    return float(Next() >> 8) / 16777215.0f;
}

float Rng::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding in the product can step just past the far bound; keep it inside.
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return Mathf::Clamp(v, lo, hi);
}

Vec2 Rng::insideUnitCircle() {
    // Rejection from the square: exact uniformity, on average 1.27 tries.
    for (;;) {
        Vec2 p{value() * 2 - 1, value() * 2 - 1};
        if (p.SqrLength() <= 1) return p;
    }
}

Vec2 Rng::onUnitCircle() {
    const float angle = value() * 2 * Mathf::PI;
    return {std::cos(angle), std::sin(angle)};
}

Rng& Random::Generator() {
    // Function-local so it is ready even when used during another file's static start-up.
    static Rng shared{kDefaultSeed};
    (void)g_registered;
    return shared;
}

} // namespace engine
