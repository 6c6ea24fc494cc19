#pragma once
// The fish the player steers. One meter drives it: health drains all the time, eating
// restores it, and a full meter grows the fish one level and halves the meter again. Each
// level changes the model, size, collider, camera zoom and sky; every few levels a stage
// change replaces the world. It is an entity, so it moves only while the game is playing.
//
// The player is a single scene object reached through instance(); its static events end with
// it (scene objects subscribe with handles and drop out by themselves). Besides its own entry
// it claims IPlayerMaterial (the round reset puts its colour back) as soon as it is made.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioHandle.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/characters/IPlayerFish.h"
#include "game/core/Entity.h"
#include "game/core/IRoundSystems.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
class Material;
class ParticleSystem;
class TrailRenderer;
class Transform;
} // namespace engine

namespace game {

class CharacterArt;
struct ArtObject;
struct GameProgressionSettings;

class Player : public Entity,
               public engine::SceneSingleton<Player>,
               public IPlayerMaterial,
               public IPlayerFish {
public:
    enum class PlayerStates : int32_t {
        InWater = 0,
        InAir = 1,
        Dead = 2,
        Boosting = 3,
        Frenzy = 4,
        GameStart = 5,
    };

    // Audio items and animation names the player uses.
    static constexpr std::string_view kMoveLoop = "Move_Loop";
    static constexpr std::string_view kMoveCategory = "Move";
    static constexpr std::string_view kLevelUpSound = "Level_Up";
    static constexpr std::string_view kTimeWarning = "UI_TimeWarning";
    static constexpr std::string_view kTimeWarningBell = "UI_TimeWarning_Bell";
    static constexpr std::string_view kDeathImpact = "Death_Impact";
    static constexpr std::string_view kDeathGeneric = "Death_Generic";
    static constexpr std::string_view kBiteState = "Bite";
    static constexpr std::string_view kMouthOpen = "MouthOpen";
    static constexpr std::string_view kEggsTutorialScreen = "FTUE_Eggs_Eggsperience";
    static constexpr int kHitCapacity = 8;
    static constexpr int kCircleCapacity = 16;
    // Trails of this many levels are put back to their designed width at death.
    static constexpr int kTrailResetLevels = 9;

    Player();

    // The player of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<Player>::instance;

    // Raised on every write of Health with (old, new), before the new value is stored.
    static inline engine::Event<float, float> OnHealthChanged;
    // Raised after the model of a new level is shown.
    static inline engine::Event<> OnLevelUp;
    // Raised with the new level as soon as the level changes (growth, a restart): who eats
    // whom changes then, before the new model is shown.
    static inline engine::Event<int> OnLevelChanged;
    // Never raised by the player; the HUD listens to it.
    static inline engine::Event<int> onEXPAdded;

    // ---- tuning (designer data) ----
    float maxHealth = 100;
    engine::Curve healthDepletionRate = engine::Curve::Constant(1); // level -> health per second
    float healthDepletionLevelUpDelay = 0;
    engine::Curve fishValue = engine::Curve::Constant(10); // level -> health for a same-level fish
    engine::Curve experienceCurve;                         // level -> cumulative experience
    engine::Curve moveSpeed = engine::Curve::Constant(5);  // level -> units per second
    float acceleration = 1;
    float stoppingSpeed = 1;
    float gravity = 10;
    float snapRotationThreshold = 45; // degrees
    float MoveSpeedTransitionRate = 1;
    float frenzyMoveSpeedPercentage = 1.1f;
    float scaleSpeed = 1;
    engine::Curve boost;          // time -> speed factor; the last key is the full charge
    engine::Curve lowHealthFlash; // time -> 0..1 red
    float flashThreshold = 0.25f;
    float invincibleTransitionTimer = 2;
    int majorTransformationIntervals = 5;
    float doublePointsChance = 0;
    int fishRequiredForFrenzy = 10;
    float frenzyTime = 10;
    float frenzyDepletionTime = 0.5f;
    std::shared_ptr<engine::Material> playerMat;     // shared by the models; flashes red
    engine::TemplatePtr deathPFX;                    // fallback death effect
    engine::TemplatePtr evolvePFX;                   // fallback level-up effect
    engine::TemplatePtr frenzyPFXTemplate;           // made as a child at creation
    engine::TemplatePtr aboveWaterSplashPFX;         // crossing the water surface
    engine::Ref<engine::ParticleSystem> boostPFX;    // full-charge effect on the fish
    engine::Ref<engine::ParticleSystem> bubbleTrail; // off while above the water

    // ---- run-time state ----
    PlayerStates m_currentState = PlayerStates::InWater;
    float currentHealth = 0;
    int level = 0;
    int levelCap = 0;
    int experience = 0;
    float lastLevelUpTime = 0;
    float currentInvincibilityTimer = 0;
    int fishEaten = 0; // over all rounds, "TotalFishEaten"
    float currentMoveSpeed = 0;
    engine::Vec2 velocity, wantedVelocity, joyStickAxis, externalForces;
    float currentBoostTime = 0, totalBoostTime = 0, currentBoostSpeed = 1;
    float currentFrenzyTimer = 0;
    int frenzyEaten = 0;
    engine::Vec3 scale{1, 1, 1}, targetScale{1, 1, 1};
    float targetTrailRendScale = 1, defaultTrailRendererWidth = 1;
    int currentTrailLevel = 0;
    float cameraShakeMod = 1;
    float defaultCamOrtho = 10;
    float speedMultiplier = 1, hungerMultiplier = 1;
    float moveSpeedMod = 1;
    bool godMode = false;
    float lowHealthFlashTimer = 0;
    // The player's own copy of the character's art (a child); the scene template may put a
    // default art there, replaced by SetNewArt.
    engine::Ref<CharacterArt> artContainer;
    ArtObject* artObj = nullptr;         // points into artContainer's levels
    ArtObject* previousArtObj = nullptr; // likewise
    engine::Transform* rotator = nullptr;
    engine::Ref<engine::Animator> m_anim;
    engine::Ref<engine::TrailRenderer> trailRend;
    engine::Ref<engine::BoxCollider2D> col; // found on the object when not set
    engine::Ref<engine::ParticleSystem> frenzyPFX;
    engine::AudioHandle movementLoop;
    std::array<engine::RaycastHit2D, kHitCapacity> hits{};
    std::array<engine::Collider2D*, kCircleCapacity> circleCastBuffer{};

    // ---- state ----
    PlayerStates currentState() const { return m_currentState; }
    // Leaves the old state's attributes, enters the new one's and stores it.
    void SetCurrentState(PlayerStates s);
    void RemoveStateAttributes(PlayerStates s);
    void ApplyStateAttributes(PlayerStates s);

    // ---- health and levels ----
    float Health() const { return currentHealth; }
    void SetHealth(float v);
    int Level() const { return level; }
    void SetLevel(int n);
    int GetLevelCap() const { return levelCap; }
    int GetTotalExpRequiredForNext() const;
    // The selected character's evolution level ("<name>_Level", lower-case name).
    int GetEvoLevel() const;
    void ApplyEvoBuffs();
    // Replaces the art with a private copy made from the character's art template.
    void SetNewArt(const engine::TemplatePtr& newArtObj) override;
    void ResetPlayerMat();
    void ResetPlayerMaterialColour() override { ResetPlayerMat(); }
    void OnEnableMenu();
    // Shows the art of the current level (0.3 s after a level-up, at set-up and restart).
    void UpgradeArt();
    void Init();
    void InitArt();

    // ---- touch-hold charge (touch down, held, up) ----
    void StopBoost();
    void UpdateBoost();
    void StartBoost();

    // ---- movement ----
    void ModifyWantedVelocity(engine::Vec2 axis);
    void AddExternalForces(engine::Vec2 force);
    void UpdatePlayerMat(float dt);

    // ---- death ----
    // What ended the fish's last round (read by the balance figures); None before the first.
    enum class DeathCause : int32_t { None, Hunger, Bite, Obstacle, Mine };
    DeathCause deathCause = DeathCause::None;
    void Die(DeathCause cause = DeathCause::Hunger);
    void EndOfGame();
    void ResetGame();

    // ---- entity ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void Restart() override;
    void EntityUpdate(float dt) override;

private:
    // The per-level settings of level n (the last entry past the end); null with none.
    const GameProgressionSettings* Settings(int n) const;
    void OnHealthChangedHandler(float oldHealth, float newHealth);
    void MovementStep(float dt);
    void UpdateMouth();
    void Sweep(float dt);
    void HandleHit(const engine::RaycastHit2D& hit);
    // Empties the meter for `cause`: the death it brings keeps the cause.
    void Kill(DeathCause cause);
    void Splash(engine::Vec2 point);
    void DebugCheats(float dt);
    void TakeArtParts(ArtObject& art);
    // The camera zoom and sky of level 0, set at once.
    void ShowFirstLevelView();
    engine::Coroutine EndOfGameNextFrame();

    engine::Event<engine::Vec2>::Handle m_axisSub = 0;
    engine::Event<>::Handle m_downSub = 0, m_heldSub = 0, m_upSub = 0;
    bool m_subscribed = false;
    // What a write that empties the meter dies of: the drain's hunger unless Kill says else.
    DeathCause m_emptiedBy = DeathCause::Hunger;
    // Built once, so a stage change does not make a new callback.
    std::function<void()> m_spawnLeveledUpKits;
};

} // namespace game
