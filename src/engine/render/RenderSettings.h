#pragma once
// Scene-wide drawing settings: linear fog by view depth and the sky material. Plain values
// with no invariants, written by the camera controller and the sky blend every frame.
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    // Drawn by cameras whose clear flags are Skybox; see SkyGradient.h for its properties.
    static inline std::shared_ptr<Material> skybox;

    // Fog amount in [0, 1] at a view depth: 0 before the start, 1 past the end.
    static float FogFactor(float viewDepth);
    static void Reset();
};

} // namespace engine
