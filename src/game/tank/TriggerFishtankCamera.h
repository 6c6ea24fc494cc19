#pragma once
// Lets interface events move the tank camera or show the tank.
#include "engine/core/Component.h"
#include "game/tank/CameraLocator.h"

namespace game {

class TriggerFishtankCamera : public engine::Component {
public:
    CameraPositions cameraPosition = CameraPositions::MainMenu;

    TriggerFishtankCamera();
    void TriggerCameraPosition();
    void ShowFTUEEgg();
    void EnableTank();
};

} // namespace game
