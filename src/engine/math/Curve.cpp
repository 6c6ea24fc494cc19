/*
 * Stores keyframes in strictly increasing time order and interpolates between the two that
 * surround a given time. The constructors, Smooth and MoveKey all insert through AddKey, which
 * refuses NaN and duplicate times. That lets Evaluate use a binary search, and lets it and
 * SmoothTangents divide by the time between two keys without checking for zero.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

Curve::Curve(std::initializer_list<Keyframe> keys) {
    Assign(std::span<const Keyframe>(keys.begin(), keys.size()));
}

Curve::Curve(std::span<const Keyframe> keys) {
    Assign(keys);
}

void Curve::Assign(std::span<const Keyframe> keys) {
    m_keys.reserve(keys.size());
    for (const Keyframe& k : keys) {
        if (AddKey(k) < 0)
            Log::Warning("Curve: dropped a key at time " + std::to_string(k.time) +
                         " (time already taken or not a number)");
    }
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, and AddKey would refuse the second key, so the end
    // value is used everywhere.
    if (timeStart == timeEnd) return Constant(valueEnd);
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve{Keyframe{timeStart, valueStart, slope, slope},
                 Keyframe{timeEnd, valueEnd, slope, slope}};
}

Curve Curve::Constant(float value) {
    return Curve{Keyframe{0, value}};
}

Curve Curve::Smooth(std::span<const Vec2> points) {
    Curve c;
    c.m_keys.reserve(points.size());
    for (Vec2 p : points) {
        if (c.AddKey(p.x, p.y) < 0)
            Log::Warning("Curve: dropped a point at time " + std::to_string(p.x) +
                         " (time already taken or not a number)");
    }
    // Tangents wait until every point is in, because a later point may land between two earlier
    // ones and change their neighbours.
    c.SmoothTangents();
    return c;
}

void Curve::SmoothTangents() {
    const int n = length();
    if (n < 2) {
        for (Keyframe& k : m_keys)
            k.inTangent = k.outTangent = 0;
        return;
    }
    auto slope = [&](int a, int b) {
        return (m_keys[b].value - m_keys[a].value) / (m_keys[b].time - m_keys[a].time);
    };
    // For keys (0, 0), (1, 2) and (3, 3) the tangents are 2, 1 and 0.5. Clamping lo and hi makes
    // the end keys one-sided, and with two or more keys lo and hi always differ.
    for (int i = 0; i < n; ++i) {
        int lo = std::max(i - 1, 0);
        int hi = std::min(i + 1, n - 1);
        float t = slope(lo, hi);
        m_keys[i].inTangent = m_keys[i].outTangent = t;
    }
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (!(time > m_keys.front().time)) return m_keys.front().value; // also catches NaN
    if (time >= m_keys.back().time) return m_keys.back().value;

    // First key strictly after `time`; keys have distinct times, so the segment has dt > 0.
    auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    // Must come before the blend, where a non-finite tangent would turn the result into infinity
    // or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the fraction s. h00 and h01 sum to 1 and blend the values; h10 and h11
    // weigh the tangents, multiplied by dt because they are slopes per unit of time. With values 0
    // and 10 and flat tangents, s = 0.25 gives h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int Curve::AddKey(Keyframe key) {
    if (std::isnan(key.time)) return -1;
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than the new one, so a duplicate can only be
    // here.
    if (at != m_keys.end() && at->time == key.time) return -1;
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

int Curve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length() || std::isnan(key.time)) return -1;
    // Conflicts are looked for before the erase, so a refused move leaves the curve as it was. The
    // key's own old time is no conflict.
    for (int i = 0; i < length(); ++i) {
        if (i != index && m_keys[i].time == key.time) return -1;
    }
    m_keys.erase(m_keys.begin() + index);
    // The index is counted after the erase: with keys at 0, 1 and 2, moving key 0 to time 1.5
    // returns 1.
    return AddKey(key);
}

void Curve::RemoveKey(int index) {
    FF_ASSERT(index >= 0 && index < length(), "Curve::RemoveKey index out of range");
    m_keys.erase(m_keys.begin() + index);
}

const Keyframe& Curve::operator[](int index) const {
    FF_ASSERT(index >= 0 && index < length(), "Curve key index out of range");
    return m_keys[index];
}

} // namespace engine
