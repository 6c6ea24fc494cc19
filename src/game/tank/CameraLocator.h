#pragma once
// The tank camera's viewpoints, and the markers in the tank scene that place them: a marker's
// position is where the camera sits for its viewpoint, and its size the camera's half-height.
#include "engine/core/Component.h"

namespace game {

enum class CameraPositions : int {
    Fishtank = 0,
    Eggs = 1,
    EggA = 2,
    EggB = 3,
    Shop = 4,
    Feed = 5,
    MainMenu = 6,
    Settings = 7,
    EggSolo = 8,
};
inline constexpr int kCameraPositionCount = 9;

class CameraLocator : public engine::Component {
public:
    CameraPositions positionID = CameraPositions::MainMenu;
    float orthoSize = 5;
};

} // namespace game
