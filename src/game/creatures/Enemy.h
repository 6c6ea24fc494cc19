#pragma once
// A level-based fish. It swims back and forth along a wavy path while it is in view, faces
// where it swims, bounces off obstacles, warns a weaker player who comes close, can be eaten
// by a player of its level or higher and eats a weaker one. Spawners take copies from
// EnemyPool and the fish gives itself back when eaten, despawned, faded or restarted.
//
// Its face tells the player which of the two it is: a friendly one while the player can eat
// it, an angry one while it can eat the player. The art holds one mesh per look and the fish
// swaps them when it is switched on and when the player's level changes, never per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "game/creatures/LevelBasedObject.h"
#include "game/pools/PFXColours.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Mesh;
class MeshFilter;
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

namespace game {

class EnemySpawner;
class Player;

class Enemy : public LevelBasedObject {
public:
    // Designer values.
    engine::Vec3 swimDirection{-1, 0, 0};
    float swimSpeed = 0;
    engine::Curve swimSpeedCurve; // player level -> speed; used when it gives more than 0
    engine::Curve swimCurve;      // path timer -> sideways offset
    float swimRange = 0;
    float playerDetectionRadius = 5;
    int playerLevelRequirement = 0;
    int experienceForEating = 0;
    int points = 0;
    bool killsPlayer = true;
    engine::Ref<engine::Animator> m_anim;
    engine::TemplatePtr deathPFX;
    std::vector<PFXColours> pfxColours;
    engine::Ref<engine::GameObject> rotationObj; // the art child turned to face the swim
    std::vector<engine::Ref<engine::GameObject>> warningObjects;
    std::string warningAudio;
    // The art's two looks; creatures without a face (mines) leave them empty.
    engine::Ref<engine::MeshFilter> lookFilter;
    std::shared_ptr<engine::Mesh> friendlyLook, angryLook;

    enum class Look : uint8_t { None, Friendly, Angry };
    Look look = Look::None; // what the art shows now

    // Cached at creation.
    engine::Vec3 scale{1, 1, 1};
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::Rigidbody2D> m_rigidbody;
    std::vector<engine::Ref<engine::Collider2D>> m_cols;
    std::vector<engine::Vec2> colliderOffset;

    // Movement state.
    engine::Vec3 location{};
    engine::Vec3 rotation{};
    engine::Vec3 offset{};
    float timer = 0;
    int timerDir = 1;
    engine::Vec3 lastPos{};
    engine::Vec3 moveDir{};
    bool collidedLastFrame = false;
    bool warningEnabled = true;
    bool overridden = false; // subclasses that move themselves skip the base movement

    engine::Ref<EnemySpawner> mySpawner;
    engine::Ref<Player> m_player;
    bool fishOn = false;
    // Enemies currently active, for the debug overlay.
    static int activeEnemies;

    Enemy();
    ~Enemy() override;

    int LevelRequirement() const { return playerLevelRequirement; }
    // The eat rule: a player of this level eats the fish (a weaker one is eaten by it).
    bool EdibleAt(int playerLevel) const { return playerLevelRequirement <= playerLevel; }
    // Angry while it can bite a player of this level, friendly otherwise.
    Look LookAt(int playerLevel) const {
        return !EdibleAt(playerLevel) && killsPlayer ? Look::Angry : Look::Friendly;
    }
    // Shows the look for a player of this level; nothing to do when it shows already.
    void ShowLook(int playerLevel);
    // The player, looked up once and cached; null while there is none.
    Player* player();

    virtual int ExperienceForEating() const { return experienceForEating; }
    virtual void UpdateAnimations();
    virtual void ToggleWarningObjects(bool status);
    // The fish has been eaten.
    virtual void OnKilled(bool _shouldReceiveDoublePoints = false);
    // Leave the world: back to the pool when a spawner placed it, otherwise just switched off.
    virtual void Recycle();

    void Awake() override;
    void EntityUpdate(float dt) override;
    void Restart() override;
    void OnFadeEnd() override;
    bool CheckFadeCondition() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

    void Wander(float dt);
    void HandleWallHit(float dt);
    // Face the movement since the last frame; clamped fish only face left or right.
    void UpdateRotation(bool clampedRot = true);
    // Face a given direction exactly (colliders are left alone).
    void UpdateRotation(engine::Vec3 forward);
    void CheckDespawn();
    bool CheckForWall() const;
    void DisableEnemy() { Recycle(); }
    void OnKillPlayer();

    // The evolution stage a level belongs to for the current player.
    int EvolutionStageOf(int level);
    // The player is weaker than this fish.
    bool IsDangerous();
    // A weaker player within playerDetectionRadius of the fish, measured in the plane.
    bool PlayerInDetectionRange();
    engine::Vec3 PlayerPosition();
};

} // namespace game
