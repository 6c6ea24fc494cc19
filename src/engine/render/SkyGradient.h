#pragma once
// The sky: a vertical three-colour blend read from a material's properties. "_Color1" is the
// colour straight up, "_Color2" the horizon, "_Color3" straight down; "_Exponent1" and
// "_Exponent2" sharpen the upper and lower blends, "_Intensity" scales the result.
#include "engine/math/Color.h"

namespace engine {

class Material;

class SkyGradient {
public:
    // Reads the material's properties once, for drawing many rows of one sky.
    explicit SkyGradient(const Material& sky);

    // Colour seen in a view direction whose vertical component is dirY (-1 down .. 1 up).
    // A material without "_Color2" uses the mean of the other two at the horizon, and one
    // without "_Intensity" or exponents uses 1.
    Color At(float dirY) const;
    static Color Evaluate(const Material& sky, float dirY) { return SkyGradient(sky).At(dirY); }

private:
    Color m_top, m_horizon, m_bottom;
    float m_exponent1, m_exponent2, m_intensity;
};

} // namespace engine
