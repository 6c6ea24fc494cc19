/*
 * Samples colour and alpha from two independent key lists and joins them into one colour. SetKeys
 * removes NaN times and sorts both lists, which the binary search in Sample depends on. Evaluate
 * runs Sample once per list, so the two may differ in length and key times.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Index of the first key strictly after `time` (keys sorted), so a run of keys sharing one
// time switches to the last of them exactly at that time.
template <class Key> size_t UpperKey(const std::vector<Key>& keys, float time) {
    return static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                [](float t, const Key& k) { return t < k.time; }) -
                               keys.begin());
}

// Shared by both key types: get reads a key's value, blend mixes two values, and none is the
// result for an empty list.
template <class Key, class Value, class Get, class Blend>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get get, Blend blend) {
    if (keys.empty()) return none;
    if (!(time > keys.front().time)) return get(keys.front()); // also catches NaN
    if (time >= keys.back().time) return get(keys.back());
    // Here time lies strictly between the first and last key times, so hi is at least 1 and below
    // the size.
    size_t hi = UpperKey(keys, time);
    const Key& k0 = keys[hi - 1];
    const Key& k1 = keys[hi];
    // k0.time <= time < k1.time, so the divisor is positive even when other keys share a time.
    // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
    float t = (time - k0.time) / (k1.time - k0.time);
    return blend(get(k0), get(k1), t);
}

} // namespace

Gradient::Gradient(std::span<const GradientColorKey> colorKeys,
                   std::span<const GradientAlphaKey> alphaKeys) {
    SetKeys(colorKeys, alphaKeys);
}

Gradient Gradient::TwoColor(Color from, Color to) {
    const GradientColorKey c[] = {{from, 0}, {to, 1}};
    // Alpha needs its own keys because Evaluate ignores the alpha held in colour keys.
    const GradientAlphaKey a[] = {{from.a, 0}, {to.a, 1}};
    return Gradient(c, a);
}

void Gradient::SetKeys(std::span<const GradientColorKey> colorKeys,
                       std::span<const GradientAlphaKey> alphaKeys) {
    // The spans must not view this gradient's own keys, since assign overwrites them while
    // reading.
    m_colorKeys.assign(colorKeys.begin(), colorKeys.end());
    m_alphaKeys.assign(alphaKeys.begin(), alphaKeys.end());
    // NaN times would break the ordering every lookup relies on.
    std::erase_if(m_colorKeys, [](const GradientColorKey& k) { return k.time != k.time; });
    std::erase_if(m_alphaKeys, [](const GradientAlphaKey& k) { return k.time != k.time; });
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // With keys at 0, 0.5, 0.5 and 1, times just below 0.5 blend towards the first middle key, and
    // 0.5 itself starts from the second.
    std::stable_sort(m_colorKeys.begin(), m_colorKeys.end(), byTime);
    std::stable_sort(m_alphaKeys.begin(), m_alphaKeys.end(), byTime);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        m_colorKeys, time, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    float alpha = Sample(
        m_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    // Alpha comes only from the alpha keys; rgb.a is dropped.
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace engine
