#pragma once
// FishTankUI::skinBeingPreviewed: the skin on preview, -1 for none. It lives in memory only,
// one per scene, so every fresh scene starts without a preview.
namespace game {

struct TankSkinPreview {
    int index = -1;
    // The current scene's value (a throwaway value when there is no scene).
    static int& skinBeingPreviewed();
};

} // namespace game
