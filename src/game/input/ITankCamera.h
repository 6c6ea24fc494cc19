#pragma once
// The fish tank's camera, for world buttons on tank objects (they hit-test through it).
// FishTank (tank/) implements it and registers under it in the scene's context.
#include "engine/core/SceneContext.h"

namespace engine {
class Camera;
}

namespace game {

class ITankCamera {
public:
    virtual ~ITankCamera() = default;
    static ITankCamera* instance() { return engine::SceneInstance<ITankCamera>(); }

    // The tank's camera while the tank is in the scene, or nullptr.
    virtual engine::Camera* TankCamera() = 0;
};

} // namespace game
