#pragma once
// One recolourable particle system of an effect and the start colours to give it.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace game {

struct PFXColourInfo {
    engine::Ref<engine::ParticleSystem> sys;
    engine::Color minCol = engine::Color::white;
    engine::Color maxCol = engine::Color::white;
};

} // namespace game
