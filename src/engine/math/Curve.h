#pragma once
// The designers' animation curve: keyframes with in/out tangents, cubic Hermite between
// neighbouring keys, held flat before the first key and after the last one.
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) on the two sides of the key. A non-finite tangent
    // on either side of a segment makes that segment a step that holds the left value.
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    // Keys are sorted by time; a key whose time is taken (or NaN) is dropped with a warning.
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::span<const Keyframe> keys);

    // A straight line through two keys (both tangents are the slope).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // One key: the value everywhere.
    static Curve Constant(float value);
    // Keys through (time, value) points with smoothed tangents: each inner key's tangent is
    // the slope between its two neighbours, each end key's is the slope to its one neighbour.
    static Curve Smooth(std::span<const Vec2> points);

    // No keys: 0. One key: its value. Otherwise clamped to the end keys outside their range.
    // Allocation-free, O(log n).
    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index, or -1 (key not added) when a
    // key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key `index` (moving it if its time changed); returns its new index, or -1
    // when the index is out of range or the new time is taken by another key.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    void Clear() { m_keys.clear(); }
    // Recomputes every tangent the way Smooth does.
    void SmoothTangents();

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    const Keyframe& operator[](int index) const;

    // Time of the first and last key (0 with no keys); Length is their difference.
    float FirstTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float LastTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    float Length() const { return LastTime() - FirstTime(); }

    bool operator==(const Curve&) const = default;

private:
    void Assign(std::span<const Keyframe> keys);

    std::vector<Keyframe> m_keys;
};

} // namespace engine
