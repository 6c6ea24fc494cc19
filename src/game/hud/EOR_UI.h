#pragma once
// The end-of-round screen. Init pays the round's score into egg experience (capped at
// EggEXP_Max) and fills the texts; StartScoreTick then animates the payment: the bar fills
// from the experience before the round to the new total while the fish shrinks back through
// its levels, within at most a second, each time the screen's panel comes in. The buttons
// start the next round or go to the menus.
//
// The first one created claims the scene's EOR_UI entry and, for the player fish, the
// IEndOfRoundScreen entry.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/player/IPlayerScreens.h"
#include "game/ui/PanelID.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
} // namespace engine

namespace game {

class CharacterArt;
class Panel;

class EOR_UI : public engine::Component,
               public engine::SceneSingleton<EOR_UI>,
               public IEndOfRoundScreen {
public:
    static constexpr const char* kEggReadyTutorialScreen = "FTUE_HatchEgg_EggReady";
    static constexpr const char* kFillingParam = "Filling";
    static constexpr const char* kBurstState = "Burst_In";
    static constexpr float kTankButtonFishScale = 100;
    using engine::SceneSingleton<EOR_UI>::instance;

    // ---- designer fields ----
    engine::Ref<engine::GameObject> fishContainer;
    engine::Ref<engine::GameObject> tankButtonCharacterContainer;
    engine::Ref<engine::GameObject> scoreBanner;
    engine::Ref<engine::Text> scoreBannerText;
    engine::Ref<engine::GameObject> hiscoreBanner;
    engine::Ref<engine::Text> hiScoreBannerText;
    engine::Ref<engine::Text> hiScoreText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Slider> expSlider;
    engine::Curve eggExpFillBiasCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve depleteScaleCurve = engine::Curve::Constant(1);
    float timeBetweenScoreTicks = 0.01f; // seconds per score point
    engine::Ref<engine::Animator> eggProgressAnimator;
    engine::Ref<engine::Animator> burstAnimator;
    engine::Ref<engine::ParticleSystem> evoPFX;
    engine::Ref<engine::ParticleSystem> finalEvoPFX;
    engine::Ref<engine::Button> hatchButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> hatchNotification;
    engine::Ref<engine::GameObject> fishTankNotification;

    // ---- run-time state ----
    engine::Ref<CharacterArt> artObj; // the screen's copy of the selected character's art
    int score = 0;
    int hiscore = 0;
    int expOnEnter = 0;
    int currentEXP = 0;
    float scaleVal = 1;
    bool inputEnabled = true;

    EOR_UI();

    void Init(bool FTUELaunch = false) override;
    void StartScoreTick();
    // Buttons; each does nothing while inputEnabled is false.
    void RestartGame();
    void ReturnToMenu();
    void ReturnToFishTank();
    void ReturnToHatch();
    void ReturnToCharacterSelect();
    void SetButtonsEnabledForFTUE(bool Enabled);
    void PopulateTankButtonCharacter();
    // The count is running.
    bool IsCounting() const { return m_counting; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Coroutine ApplyScores();
    void StopCount();
    void ReturnTo(int cameraPosition, PanelID scrollerPanel, const char* sound);
    Panel* GetComponentInParentPanel() const;
    void SetFishScale(float s);
    int Bonus() const;
    void ShowFish();

    engine::CoroutineId m_count = 0;
    bool m_counting = false;
    std::string m_expBuffer;
    std::string m_artFor; // the character whose art artObj is
};

} // namespace game
