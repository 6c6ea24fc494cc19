#pragma once
// One sky preset: the colours and shape of the sky gradient.
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace game {

struct SkyboxScriptable {
    std::string name;
    engine::Color topCol{0, 0, 0, 1};    // "_Color1"
    engine::Color bottomCol{0, 0, 0, 1}; // "_Color3"
    float topExponent = 1;               // "_Exponent1"
    float bottomExponent = 1;            // "_Exponent2"
    float intensityAmplifier = 1;        // "_Intensity"
};

using SkyboxPtr = std::shared_ptr<const SkyboxScriptable>;

} // namespace game
