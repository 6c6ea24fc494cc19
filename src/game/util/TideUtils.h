/*
 * Offers header-only helpers for picking and removing list elements, matching text without regard
 * to case and converting vectors. The list helpers assert their preconditions, so callers check
 * for empty lists and bad indexes beforehand.
 */
#pragma once
// Small static helpers shared across the game.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game::TideUtils {

// Sets the render layer of an object and all its descendants.
void ChangeLayersRecursively(engine::GameObject& obj, int layer);

// Returns a reference into the list, valid only until that element is moved or removed. The size
// is passed as the upper bound, which relies on Range excluding it.
template <class T> const T& GetRandom(const std::vector<T>& list) {
    FF_ASSERT(!list.empty(), "GetRandom on an empty list");
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Keeps the order of the rest, shifting later elements down: index 1 of {a, b, c} returns b and
// leaves {a, c}.
template <class T> T GetAndRemove(std::vector<T>& list, size_t index) {
    FF_ASSERT(index < list.size(), "GetAndRemove index out of range");
    T v = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return v;
}

template <class T> T Pop(std::vector<T>& list) {
    FF_ASSERT(!list.empty(), "Pop on an empty list");
    T v = std::move(list.back());
    list.pop_back();
    return v;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal sizes are checked first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The unsigned char casts matter: std::tolower is undefined for negative values
               // other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Parses an enumeration member by name, ignoring case, from a table of (name, value) pairs.
template <class E, size_t N>
std::optional<E> ParseEnum(std::string_view name,
                           const std::pair<std::string_view, E> (&table)[N]) {
    // The first matching row wins if names differ only in case.
    for (const auto& [n, v] : table)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

constexpr engine::Vec2 xy(engine::Vec3 v) {
    return {v.x, v.y};
}
constexpr engine::Vec3 asVec3(engine::Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}
constexpr engine::Vec3 ScaleVec(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec3::Scale(a, b);
}
constexpr engine::Vec2 ScaleVec(engine::Vec2 a, engine::Vec2 b) {
    return engine::Vec2::Scale(a, b);
}

} // namespace game::TideUtils
