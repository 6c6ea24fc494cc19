#include "game/tank/TriggerFishtankCamera.h"

#include "game/tank/FishTank.h"

namespace game {

TriggerFishtankCamera::TriggerFishtankCamera() {
    RegisterInvokable("TriggerCameraPosition", [this] { TriggerCameraPosition(); });
    RegisterInvokable("ShowFTUEEgg", [this] { ShowFTUEEgg(); });
    RegisterInvokable("EnableTank", [this] { EnableTank(); });
}

void TriggerFishtankCamera::TriggerCameraPosition() {
    if (FishTank* t = FishTank::instance()) t->SetFishtankCamera(cameraPosition);
}

// The hatching screen (characters) opens on the first egg when the egg panel shows.
void TriggerFishtankCamera::ShowFTUEEgg() {}

void TriggerFishtankCamera::EnableTank() {
    if (FishTank* t = FishTank::instance()) t->Toggle(true);
}

} // namespace game
