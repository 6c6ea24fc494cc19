#pragma once
// Per player level: size, camera zoom, sky and the effects of growing out of it or dying at it.
#include "engine/core/Template.h"
#include "game/core/SkyboxScriptable.h"

namespace game {

struct GameProgressionSettings {
    float scale = 1;                  // the player fish's uniform scale at this level
    float cameraOrthoSize = 10;       // the camera's orthographic half-height at this level
    SkyboxPtr skyboxOverride;         // the sky for this level, or none
    engine::TemplatePtr evolutionPFX; // played when growing out of this level
    engine::TemplatePtr deathPFX;     // played when dying at this level
};

} // namespace game
