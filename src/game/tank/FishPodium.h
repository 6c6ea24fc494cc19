#pragma once
// A place for one egg on a tank stage: one egg model per rarity sits at its egg locator, and the
// model of the egg on show plays its idle, unlock or off state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class TankStage;

class FishPodium : public engine::Component {
public:
    static constexpr const char* kEggOff = "ANM_EggOff";
    static constexpr const char* kEggIdle = "ANM_EggIdle";
    static constexpr const char* kEggUnlock = "ANM_EggUnlock";

    engine::Ref<engine::GameObject> eggLocator;
    std::vector<engine::Ref<engine::Animator>> EggAnimator =
        std::vector<engine::Ref<engine::Animator>>(4);
    engine::Ref<TankStage> stage;
    int eggID = -1;
    bool initialized = false;

    // Creates the egg models (once) from the tank's egg templates.
    void Init(TankStage* owner);
    // Plays a state on the model of a rarity (0..3); nothing for a missing model.
    void PlayEgg(int rarity, const char* state);
    // Plays a state on every model.
    void PlayAll(const char* state);
    // The hatching screen for this podium's egg (a CameraPositions value).
    void OnClick(int position);
};

} // namespace game
