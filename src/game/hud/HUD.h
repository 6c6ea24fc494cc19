#pragma once
// The round overlay: the experience bar, the icon of the fish the player grows into next, the
// fish-eaten counter, the frenzy vignette and the pause button. At its creation step it claims
// the scene's HUD entry and, for the player fish, the IFishIcons entry.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/IPlayerScreens.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class CharacterArt;

class HUD : public engine::Component, public engine::SceneSingleton<HUD>, public IFishIcons {
public:
    static constexpr const char* kPauseButtonTutorialScreen = "FTUE_HatchEgg_TapHatchButton";
    using engine::SceneSingleton<HUD>::instance;

    // ---- designer fields ----
    engine::Ref<engine::Image> expSlider;
    engine::Ref<engine::GameObject> fishTransform; // holds the icons, one per art level
    engine::Ref<engine::Text> fishEatenText;
    engine::Ref<engine::GameObject> vignette;
    engine::Ref<engine::GameObject> pauseButton;

    // ---- run-time state ----
    int level = 0;
    int experience = 0;
    float currentSliderExp = 0;
    float expProgression = 0;
    int fishEaten = 0;

    HUD();

    void addXP(int xpToAdd);
    void ResetXPBar();
    // Replaces the icons with copies of every art level of the character (hidden).
    void UpdateFishIcons(CharacterArt& artObj) override;
    // Hides icon oldLevel and shows icon level, each only if it exists.
    void UpdateFishIcon(int oldLevel, int level) override;
    // The pause button.
    void Pause();
    void ToggleFrenzy(bool status) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Event<int>::Handle m_xpSub = 0;
    engine::Event<>::Handle m_resetSub = 0;
};

} // namespace game
