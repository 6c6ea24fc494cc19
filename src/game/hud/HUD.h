#pragma once
// The round overlay: the experience bar, the icon of the fish the player grows into next, the
// fish-eaten counter, the frenzy vignette and the pause button. At its creation step it claims
// the scene's HUD entry and, for the player fish, the IFishIcons entry.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include <string>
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
    // The growth banner: "升级了！" and the new level, or "进化了！" at a new evolution stage.
    engine::Ref<engine::GameObject> levelUpBanner;
    engine::Ref<engine::Text> levelUpTitle;
    engine::Ref<engine::Text> levelUpLevel;
    float bannerTime = 1.8f;                   // seconds on screen
    std::string stageFlash = "Flash_Soft";     // the white flash of a new stage
    std::string stageFanfare = "UI_EOR_Burst"; // and its sound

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

    // The player grew to `newLevel` (shown once its new model is in place).
    void ShowLevelUp(int newLevel, bool newStage);

private:
    void OnPlayerLevelUp();
    void UpdateBanner(float dt);

    int m_bannerLevel = 0;  // the level the banner last announced; 0 at a round's start
    float m_bannerLeft = 0; // seconds the banner still shows
    engine::Event<>::Handle m_levelSub = 0;
    engine::Event<int>::Handle m_xpSub = 0;
    engine::Event<>::Handle m_resetSub = 0;
};

} // namespace game
