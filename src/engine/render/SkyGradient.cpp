#include "engine/render/SkyGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
float FloatOr(const Material& m, const char* name, float fallback) {
    return m.HasProperty(name) ? m.GetFloat(name) : fallback;
}
} // namespace

Color SkyGradient::Evaluate(const Material& sky, float dirY) {
    const float y = Mathf::Clamp(dirY, -1.0f, 1.0f);
    const Color top = sky.GetColor("_Color1");
    const Color bottom = sky.GetColor("_Color3");
    const Color horizon =
        sky.HasProperty("_Color2") ? sky.GetColor("_Color2") : (top + bottom) * 0.5f;
    const float e1 = std::max(FloatOr(sky, "_Exponent1", 1), 0.0f);
    const float e2 = std::max(FloatOr(sky, "_Exponent2", 1), 0.0f);
    const float intensity = FloatOr(sky, "_Intensity", 1);
    // Weights of the top and bottom colours fall off towards the horizon; the horizon colour
    // takes what is left.
    const float wTop = 1 - std::pow(std::min(1.0f, 1 - y), e1);
    const float wBottom = 1 - std::pow(std::min(1.0f, 1 + y), e2);
    const float wHorizon = std::max(0.0f, 1 - wTop - wBottom);
    Color c = top * wTop + horizon * wHorizon + bottom * wBottom;
    c = c * intensity;
    c.a = 1;
    return c;
}

} // namespace engine
