#pragma once
// What the menus, the screen strip and the navigation bar ask of the fish tank.
// FishTank (tank/) implements it and registers under it in the scene's context.
#include "engine/core/SceneContext.h"
#include "engine/math/Vector.h"

namespace game {

class IFishTankScreens {
public:
    virtual ~IFishTankScreens() = default;
    static IFishTankScreens* instance() { return engine::SceneInstance<IFishTankScreens>(); }

    virtual void Toggle(bool on) = 0;
    virtual bool IsAdCrabBlockingInput() = 0;
    // Whether a screen point (pixels, origin bottom left) lies on the ad crab.
    virtual bool IsScreenPointOnAdCrab(engine::Vec2 screenPoint) = 0;
    // FishTank::SetFishtankCamera (a CameraPositions value).
    virtual void SetFishtankCamera(int cameraPosition) = 0;
    // FishTank::IsChestFull (the navigation bar's badge).
    virtual bool IsChestFull() = 0;
    // FishTankUI::CancelPreview: end a tank-skin preview.
    virtual void CancelTankSkinPreview() = 0;
};

} // namespace game
