#pragma once
// The main menu's buttons: play, the roster, settings, the fish tank and the cross-promotion
// popup. At its start it shows the selected character's model in the menu's fish holder and
// switches the fish tank on.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MainMenu : public engine::Component, public engine::SceneSingleton<MainMenu> {
public:
    // The first main menu created; null when there is none. The navigation bar's home button
    // starts a round through it.
    using engine::SceneSingleton<MainMenu>::instance;

    // ---- designer fields ----
    // Where the menu shows the selected character (its level-0 model, scale 100, layer "UI").
    engine::Ref<engine::GameObject> fishHolder;

    // ---- run-time state ----
    engine::Ref<engine::GameObject> menuFish; // the model made at start, or none

    MainMenu();

    // The play button. Refused while the tank's ad-crab offer runs, when the pressing touch
    // lies on the ad crab, and while the back key is held or was released this frame.
    // Returns whether a round was started.
    bool StartGame();
    void OpenCharSelect();
    void OpenSettings();
    void OpenFishTank();
    void OpenCrossPromo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
