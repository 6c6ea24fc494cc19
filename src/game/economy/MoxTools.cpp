/*
 * Stateless helpers that round vectors, measure distances, read the system clock and print a
 * vector as JSON.
 */
#include "game/economy/MoxTools.h"

#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/storage/Json.h"

namespace game {
namespace {
// Scales up, rounds to a whole number and scales back, in double because the product can need more
// digits than a float holds. With 2 places 0.125 becomes 12.5, then 12, and returns 0.12, while
// 0.375 becomes 37.5, then 38, and returns 0.38.
float RoundTo(float v, int places) {
    double scale = std::pow(10.0, places);
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);
}
} // namespace

// Flooring goes toward negative infinity, so with the default rounding -1.5 becomes -2, not -1.
engine::Vec3 MoxTools::FormatVec3(engine::Vec3 v, int round) {
    if (round <= 0) return {std::floor(v.x), std::floor(v.y), std::floor(v.z)};
    // A float holds about 7 significant digits; more places change nothing.
    if (round > 7) round = 7;
    return {RoundTo(v.x, round), RoundTo(v.y, round), RoundTo(v.z, round)};
}

int32_t MoxTools::GetUnixTimes() {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    // Keeps the low 32 bits, so 2147483647 is the last count that stays positive; one second later
    // the result is -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(secs)));
}

float MoxTools::CalDistance(const engine::GameObject& a, const engine::GameObject& b) {
    return engine::Vec3::Distance(a.transform().position(), b.transform().position());
}

float MoxTools::CalDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec3::Distance(a, b);
}

float MoxTools::CalDistance(engine::Vec2 a, engine::Vec2 b) {
    return engine::Vec2::Distance(a, b);
}

std::string MoxTools::GetVec3(engine::Vec3 v) {
    engine::Json arr = engine::Json::Array();
    arr.Push(engine::Json::Number(v.x));
    arr.Push(engine::Json::Number(v.y));
    arr.Push(engine::Json::Number(v.z));
    return arr.Dump();
}

} // namespace game
