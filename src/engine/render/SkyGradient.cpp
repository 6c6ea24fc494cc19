/*
 * Gives the sky colour for a vertical view direction by mixing top, horizon and bottom colours
 * read from a material once, at construction.
 */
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

// Exponents are held at 0 or above because a negative one would make pow infinite straight up or
// down.
SkyGradient::SkyGradient(const Material& sky)
    : m_top(sky.GetColor("_Color1")), m_bottom(sky.GetColor("_Color3")),
      m_exponent1(std::max(FloatOr(sky, "_Exponent1", 1), 0.0f)),
      m_exponent2(std::max(FloatOr(sky, "_Exponent2", 1), 0.0f)),
      m_intensity(FloatOr(sky, "_Intensity", 1)) {
    m_horizon = sky.HasProperty("_Color2") ? sky.GetColor("_Color2") : (m_top + m_bottom) * 0.5f;
}

Color SkyGradient::At(float dirY) const {
    const float y = Mathf::Clamp(dirY, -1.0f, 1.0f);
    // Weights of the top and bottom colours fall off towards the horizon; the horizon colour
    // takes what is left.
    const float wTop = 1 - std::pow(std::min(1.0f, 1 - y), m_exponent1);
    // At most one outer weight is above zero, as min pins the other side's base to 1. With
    // exponents of 1, y = 0.25 gives top 0.25, bottom 0 and horizon 0.75.
    const float wBottom = 1 - std::pow(std::min(1.0f, 1 + y), m_exponent2);
    const float wHorizon = std::max(0.0f, 1 - wTop - wBottom);
    Color c = m_top * wTop + m_horizon * wHorizon + m_bottom * wBottom;
    c = c * m_intensity;
    c.a = 1;
    return c;
}

} // namespace engine
