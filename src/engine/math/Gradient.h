#pragma once
// Colour blend over [0, 1] (or any time range): colour keys give rgb, alpha keys give alpha,
// each blended linearly between neighbouring keys and held at the end keys.
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color; // only rgb is used
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    // No keys: opaque white everywhere.
    Gradient() = default;
    Gradient(std::span<const GradientColorKey> colorKeys,
             std::span<const GradientAlphaKey> alphaKeys);

    // From `from` at time 0 to `to` at time 1, alpha included.
    static Gradient TwoColor(Color from, Color to);

    // Keys are sorted by time (stable, so keys sharing a time keep their given order and
    // make a hard edge there).
    void SetKeys(std::span<const GradientColorKey> colorKeys,
                 std::span<const GradientAlphaKey> alphaKeys);

    // Allocation-free. Missing colour keys give white rgb, missing alpha keys alpha 1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace engine
