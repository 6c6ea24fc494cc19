#pragma once
// The hatching screen: one egg's countdown in real time, the video that shortens it, and the
// hatch itself, which grants a random locked character of the egg's rarity (or of the rarity
// with the most locked characters left) and opens the unlock screen.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "game/characters/Egg.h"
#include "game/ui/ICharacterScreens.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace game {

class HatchingUI : public engine::Component,
                   public engine::SceneSingleton<HatchingUI>,
                   public ICharacterScreens {
public:
    using engine::SceneSingleton<HatchingUI>::instance;

    engine::Ref<engine::Text> eggNameText, buttonText, timerText;
    engine::Ref<engine::Slider> sliderHatchProgress;
    engine::Ref<engine::GameObject> watchAdButton, hatchButton, backButton;
    std::string timeLeftText = "Time Left";
    std::string unlockingText = "Hatch Now!";

    // ---- run-time state ----
    int currentEggID = -1;       // the egg's ID in the tank; -1 for none
    int64_t timeUntilUnlock = 0; // seconds
    bool isEggReady = false;
    Egg::Rarity unlockedRarity = Egg::Rarity::Common;
    std::optional<std::string> charToUnlock;

    HatchingUI();
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool Init(Egg* egg);
    void SkipButtonAction();
    void HatchButtonAction();
    void UnlockCharacter();
    // The egg on show, looked up in the tank (nullptr when none).
    Egg* CurrentEgg() const;
    void RefreshTimer();

    // "HH : MM : SS" of a remaining time; hours are the 0..23 part (whole days not shown).
    static std::string TimerText(int64_t remainingSeconds);
    // Hatches done in this scene (the run report).
    static int HatchedCount();

    // ---- ICharacterScreens ----
    void OpenCharacterSelect() override;
    bool IsEggReadyToHatch() override;

private:
    bool refreshing = false;
};

} // namespace game
