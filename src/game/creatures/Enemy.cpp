/*
 * Carries a pooled fish from OnEnable, which starts a new wander path, to Recycle, where being
 * eaten, despawning, fading and restarting all end. Wander works out location, UpdateRotation
 * derives the facing from location minus lastPos, and the transform receives both at the end of
 * the step. Subclasses set overridden, call the same helpers in their own EntityUpdate and then
 * call this one for the shared remainder. The player's level decides the look, the danger and the
 * fade.
 */
#include "game/creatures/Enemy.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneContext.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/CameraController.h"
#include "game/core/IRoundSystems.h"
#include "game/creatures/SwimPath.h"
#include "game/economy/Inventory.h"
#include "game/player/Player.h"
#include "game/pools/EnemyPool.h"
#include "game/pools/PFXColours.h"
#include "game/pools/PFXPool.h"
#include "game/pools/PointsPopupPool.h"
#include "game/util/TideUtils.h"
#include "game/world/EnemySpawner.h"

namespace game {

int Enemy::activeEnemies = 0;

namespace {
using SwimPath::FacesLeft;
using SwimPath::Heading;
using SwimPath::PathPoint;

// The debug overlay's count. The counter needs no reset between scenes: every active enemy
// is disabled again when its scene is torn down.
struct EnemyCount final : IEnemyCount {
    int ActiveEnemyCount() const override { return Enemy::activeEnemies; }
};
// It holds no state of its own, so one object can serve whichever scene claims it.
EnemyCount g_count;

constexpr float kMouthOpenWarning = 0.5f;

uint32_t ObstacleMask() {
    static const uint32_t mask = engine::LayerMask::GetMask("Obstacle");
    return mask;
}
} // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

Player* Enemy::player() {
    // The lookup repeats while the reference is empty, so a fish that started before the player
    // still finds it later.
    if (!m_player) m_player = Player::instance();
    return m_player.get();
}

engine::Vec3 Enemy::PlayerPosition() {
    Player* p = player();
    // Without a player this gives the origin, not a real position. IsDangerous is false then, so
    // PlayerInDetectionRange never measures against it.
    return p ? p->transform().position() : engine::Vec3{};
}

int Enemy::EvolutionStageOf(int level) {
    Player* p = player();
    // A missing or zero interval is bad data: everything is one stage then.
    const int interval = p ? p->majorTransformationIntervals : 0;
    // Integer division groups the levels: with an interval of 10, levels 0 to 9 are stage 0 and
    // level 25 is stage 2.
    return interval > 0 ? level / interval : 0;
}

bool Enemy::IsDangerous() {
    Player* p = player();
    return p && !EdibleAt(p->level);
}

void Enemy::ShowLook(int playerLevel) {
    const Look want = LookAt(playerLevel);
    if (want == look) return;
    engine::MeshFilter* art = lookFilter.get();
    const std::shared_ptr<engine::Mesh>& mesh = want == Look::Angry ? angryLook : friendlyLook;
    // look is left unchanged when the filter or mesh is missing, so it keeps naming the mesh that
    // is really shown.
    if (!art || !mesh) return;
    art->sharedMesh = mesh;
    look = want;
}

void Enemy::Awake() {
    LevelBasedObject::Awake();
    engine::GameObject& go = gameObject();
    if (!rotationObj) rotationObj = &go;
    // Kept as the base for mirroring: UpdateRotation changes only the sign of y, so the size of
    // the art survives.
    scale = rotationObj->transform().localScale();
    m_rigidbody = go.GetComponent<engine::Rigidbody2D>();
    trail = go.GetComponentInChildren<engine::TrailRenderer>(true);
    std::vector<engine::Collider2D*> cols;
    go.GetComponentsInChildren<engine::Collider2D>(cols, false);
    // m_cols and colliderOffset run in parallel, so entry i of one belongs to entry i of the
    // other. Add to both or neither.
    m_cols.clear();
    colliderOffset.clear();
    for (engine::Collider2D* c : cols) {
        if (!c->enabled()) continue;
        m_cols.emplace_back(c);
        colliderOffset.push_back(c->offset());
    }
    engine::ClaimSceneService<IEnemyCount>(&g_count);
    // Subscribed once at the creation step (the pool makes its copies before a round), so
    // taking a copy from the pool costs no subscription.
    if (lookFilter && friendlyLook && angryLook)
        Player::OnLevelChanged.Subscribe(this, &Enemy::ShowLook);
}

void Enemy::OnDestroy() {
    // The subscription made in Awake must not outlive the fish, or a level change would call into
    // a destroyed object.
    Player::OnLevelChanged.UnsubscribeOwner(this);
    LevelBasedObject::OnDestroy();
}

void Enemy::Start() {
    m_player = Player::instance();
}

void Enemy::OnEnable() {
    // fishOn pairs each increment with one decrement in OnDisable, so a repeated call cannot skew
    // the count.
    if (!fishOn) {
        ++activeEnemies;
        fishOn = true;
    }
    // A fish faded at a stage change went back to its pool on the background layer; a copy
    // handed out again in the same round must swim, and be eaten, in the world.
    if (faded) {
        TideUtils::ChangeLayersRecursively(gameObject(), defaultLayer);
        faded = false;
    }
    // A pooled copy comes back at whatever level the player has reached meanwhile.
    if (lookFilter) {
        Player* p = player();
        ShowLook(p ? p->level : 0);
    }
    // The path starts where the object stands at this moment, so a copy has to be placed before it
    // is enabled.
    location = startPos = transform().position();
    // Otherwise the trail could draw a streak from where the copy was last used.
    if (trail) trail->Clear();
    timerDir = 1;
    timer = 0;

    EnemyPool* pool = EnemyPool::instance();
    if (pool && pool->randomiseSwimDirections) {
        engine::Vec2 d = engine::Random::insideUnitCircle().Normalized();
        const float u = pool->randomisedSwimDirectionUpOffset;
        // The offset is in degrees and also sets the limit. With 18, t is 0.9, so directions
        // within about 26 degrees of vertical are turned by 18 degrees, and straight up becomes
        // about (-0.31, 0.95).
        const float t = 1 - u / 180;
        const float up = engine::Vec2::Dot(d, {0, 1});
        // Straight up or down looks wrong for a fish; tilt those away.
        if (up > t || up < -t) {
            const float r = u * 3.14159265f / 180.0f;
            d = {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
        }
        swimDirection = {d.x, d.y, 0};
    }
}

void Enemy::OnDisable() {
    if (fishOn) {
        --activeEnemies;
        fishOn = false;
    }
}

void Enemy::EntityUpdate(float dt) {
    CameraController* cam = CameraController::instance();
    // A plain fish swims only while the camera can see it; a subclass with overridden set has
    // already moved itself.
    if (!overridden && cam && cam->CheckPointInCamera(m_transform->position().xy())) {
        Player* p = player();
        const float s = swimSpeedCurve.Evaluate(static_cast<float>(p ? p->level : 0));
        // A curve value of zero or less leaves the current swimSpeed in place.
        if (s > 0) swimSpeed = s;
        Wander(dt);
        UpdateRotation(true);
        UpdateAnimations();
        HandleWallHit(dt);
        m_transform->SetPosition(location);
        rotationObj->transform().SetEulerAngles(rotation);
        // Set only after UpdateRotation has used the old value; set earlier, the movement would
        // read as zero and the fish would never turn.
        lastPos = location;
    }
    // Runs for off-screen and overridden fish too, so they can still be returned to the pool.
    CheckDespawn();
    LevelBasedObject::EntityUpdate(dt);
}

void Enemy::Wander(float dt) {
    offset = SwimPath::Advance(swimCurve, swimSpeed, swimRange, dt, timer, timerDir);
    // The target is a point on the path laid out from startPos. Moving towards it by at most
    // swimSpeed * dt makes the fish swim back to a distant path instead of jumping there.
    const engine::Vec3 target = startPos + PathPoint(swimDirection, offset);
    location = engine::Vec3::MoveTowards(location, target, swimSpeed * dt);
}

bool Enemy::CheckForWall() const {
    return m_rigidbody && m_rigidbody->IsTouchingLayers(ObstacleMask());
}

void Enemy::HandleWallHit(float dt) {
    if (CheckForWall()) {
        // Reverse once per touch, stepping back a little so it comes off the wall.
        if (!collidedLastFrame) {
            timerDir = -timerDir;
            // Uses the direction just reversed: with dt 0.02 and timerDir going from 1 to -1, the
            // timer drops by 0.04.
            timer += static_cast<float>(timerDir) * 2 * dt;
        }
        collidedLastFrame = true;
    } else {
        collidedLastFrame = false;
    }
}

void Enemy::UpdateRotation(bool clampedRot) {
    moveDir = location - lastPos;
    // A fish that has not moved has no heading, so it keeps its last facing.
    if (moveDir == engine::Vec3{}) return;
    moveDir = moveDir.Normalized();
    float a = Heading(moveDir);
    const bool left = FacesLeft(a);
    // Turning the art to face left would leave it upside down; a negative y scale puts it upright
    // again.
    scale.y = left ? -std::fabs(scale.y) : std::fabs(scale.y);
    if (clampedRot) {
        const float facing = left ? 180.0f : 0.0f;
        // Colliders follow the mirrored art, once per turn.
        if (rotation.z != facing) {
            const float side = left ? -1.0f : 1.0f;
            // The offsets come from the values stored in Awake, not the current ones, so repeated
            // turns do not add up.
            for (size_t i = 0; i < m_cols.size(); ++i)
                if (m_cols[i])
                    m_cols[i]->SetOffset({side * colliderOffset[i].x, m_cols[i]->offset().y});
        }
        a = facing;
    }
    rotation = {0, 0, a};
    rotationObj->transform().SetLocalScale(scale);
}

// Faces a given direction at its full angle, for a fish that aims without moving; a zero vector
// changes nothing.
void Enemy::UpdateRotation(engine::Vec3 forward) {
    if (forward == engine::Vec3{}) return;
    const float a = Heading(forward);
    scale.y = FacesLeft(a) ? -std::fabs(scale.y) : std::fabs(scale.y);
    rotation = {0, 0, a};
    rotationObj->transform().SetLocalScale(scale);
}

bool Enemy::PlayerInDetectionRange() {
    if (!IsDangerous()) return false;
    const engine::Vec2 d = transform().position().xy() - PlayerPosition().xy();
    // Comparing squares avoids a root: a radius of 5 detects anything under 25. Depth is ignored.
    return d.SqrLength() < playerDetectionRadius * playerDetectionRadius;
}

void Enemy::UpdateAnimations() {
    ToggleWarningObjects(PlayerInDetectionRange());
}

void Enemy::ToggleWarningObjects(bool status) {
    // Callers repeat this every frame; only a real change may pass, or the sounds would restart
    // each time.
    if (status == warningEnabled) return;
    if (m_anim) m_anim->SetFloat("MouthOpen", status ? kMouthOpenWarning : 0.0f);
    for (const auto& w : warningObjects)
        if (w) w->SetActive(status);
    if (!warningAudio.empty()) engine::Audio::Play(warningAudio);
    Player* p = player();
    // With an interval of 10, a level 20 fish is stage 2 to a level 12 player's stage 1 and adds
    // the large warning; a level 19 fish does not.
    if (p && EvolutionStageOf(playerLevelRequirement) > EvolutionStageOf(p->level))
        engine::Audio::Play("Enemy_Large_Warning");
    warningEnabled = status;
}

void Enemy::OnKilled(bool _shouldReceiveDoublePoints) {
    // Taken before Recycle gives the object away, since the effect and the popup still need the
    // place of death.
    const engine::Vec3 where = transform().position();
    Recycle();
    Inventory::Currencies.Add(Inventory::CurrencyTypes::FishEaten, 1);
    if (deathPFX) {
        if (!pfxColours.empty())
            PFXPool::PlayColouredPFX(deathPFX, where, pfxColours);
        else
            PFXPool::PlayPFX(deathPFX, where);
    }
    int pts = points;
    Player* p = player();
    if (p && p->currentFrenzyTimer > 0) pts *= 2;
    // The two doublings stack, so 10 points become 40 when both apply.
    if (_shouldReceiveDoublePoints) pts *= 2;
    Inventory::Currencies.Add(Inventory::CurrencyTypes::CurrentScore, pts);
    CameraController* cam = CameraController::instance();
    if (engine::Camera* c = cam ? cam->GetCamera() : nullptr)
        PointsPopupPool::ShowPointsPopup(pts, c->WorldToScreenPoint(where).xy());
    engine::Audio::Play("Bite");
    engine::Audio::Play("Enemy_Death");
}

void Enemy::OnKillPlayer() {
    engine::Log::Info("Player killed by: " + gameObject().name);
    if (m_anim) m_anim->SetTrigger("Bite");
}

void Enemy::Recycle() {
    // The spawner marks a fish as pooled. One without it is just switched off, as no pool or
    // spawner count is waiting for it.
    EnemySpawner* spawner = mySpawner.get();
    if (!spawner) {
        gameObject().SetActive(false);
        return;
    }
    if (EnemyPool* pool = EnemyPool::instance())
        pool->Recycle(playerLevelRequirement, &gameObject());
    else
        gameObject().SetActive(false);
    spawner->RemoveSpawnedObject();
    // Clearing the link makes a second Recycle take the short path above, so the spawner is not
    // told twice about one fish.
    mySpawner.reset();
}

void Enemy::CheckDespawn() {
    if (EnemySpawner* s = mySpawner.get(); s && s->ShouldDespawn()) Recycle();
}

void Enemy::Restart() {
    offset = {};
    timerDir = 1;
    timer = 0;
    // Restart puts the fish away rather than back in play; OnEnable sets the path up again when it
    // is next handed out.
    Recycle();
    startPos = transform().position();
    LevelBasedObject::Restart();
}

void Enemy::OnFadeEnd() {
    Recycle();
    LevelBasedObject::OnFadeEnd();
}

bool Enemy::CheckFadeCondition() {
    Player* p = player();
    // The player must be strictly above the requirement: a fish of level 5 can fade from player
    // level 6, not at 5.
    return p && p->level > playerLevelRequirement;
}

} // namespace game
