#include "engine/render/RenderSettings.h"

#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
const bool g_registered = StaticReset::Register([] { RenderSettings::Reset(); });
} // namespace

float RenderSettings::FogFactor(float viewDepth) {
    if (!fog) return 0;
    const float span = fogEndDistance - fogStartDistance;
    // A collapsed range is a hard edge rather than a division by zero.
    if (span <= 0) return viewDepth >= fogEndDistance ? 1.0f : 0.0f;
    return Mathf::Clamp01((viewDepth - fogStartDistance) / span);
}

void RenderSettings::Reset() {
    (void)g_registered;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
    skybox.reset();
}

} // namespace engine
