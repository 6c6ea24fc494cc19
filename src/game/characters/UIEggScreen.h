#pragma once
// The egg screen: the egg-experience bar toward the next egg, and the claim button once the
// bar is full and the tank has a free podium. Claiming asks the tank for a new egg and moves
// the threshold on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "engine/math/Curve.h"

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace game {

class UIEggScreen : public engine::Component, public engine::SceneSingleton<UIEggScreen> {
public:
    engine::Ref<engine::Slider> eggBarFill;
    engine::Ref<engine::Text> eggBarText;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::GameObject> unlockButton;

    UIEggScreen();
    void Awake() override;
    void OnEnable() override;

    void Init();
    void UnlockNewEgg();
    void UnlockEggLogic();
    void SetNewEggStatus(bool ready);
    void OpenHatchUI();
    void TurnOffFishTank();
    // Whether the claim button is on show (the autoplay taps it).
    bool IsClaimOffered() const;

    // The threshold after one more egg: the curve's next point past `current`, or `current`
    // plus `increment` once the curve is used up; before the hatch tutorial, the curve's first
    // value.
    static int NextThreshold(const engine::Curve& curve, int increment, int current,
                             bool hatchTutorialShown);
    // Eggs granted in this scene (the run report).
    static int GrantedCount();
};

} // namespace game
