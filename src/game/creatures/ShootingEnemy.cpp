#include "game/creatures/ShootingEnemy.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/pools/WarningIconManager.h"

namespace game {
namespace {
constexpr float kRecycleDelay = 5;
constexpr float kIconSpread = 0.75f;
constexpr float kIconEdge = 0.4f;  // icon inset from the screen edge, as a fraction
constexpr float kEntryEdge = 0.5f; // the fish enters right at the edge

engine::Vec2 ToPixels(engine::Vec2 viewport) {
    return {viewport.x * static_cast<float>(engine::Screen::width()),
            viewport.y * static_cast<float>(engine::Screen::height())};
}

// A viewport point on the entry side: `spread` from the middle, pulled onto the line `inset`
// from the middle along each axis the fish swims on.
engine::Vec2 EntryPoint(engine::Vec2 spread, engine::Vec3 swimDirection, float inset) {
    engine::Vec2 p = spread * 0.5f + engine::Vec2{0.5f, 0.5f};
    if (swimDirection.x != 0) p.x = -swimDirection.x * inset + 0.5f;
    if (swimDirection.y != 0) p.y = -swimDirection.y * inset + 0.5f;
    return p;
}
} // namespace

void ShootingEnemy::Awake() {
    Enemy::Awake();
    if (artContainer) artContainer->SetActive(false);
    defaultSwimSpeed = swimSpeed;
    trailRend = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
    engine::Collider2D* c = GetComponent<engine::Collider2D>();
    if (!c) c = gameObject().GetComponentInChildren<engine::Collider2D>(true);
    m_col = c;
}

void ShootingEnemy::OnEnable() {
    if (madeAhead) return;
    // A fish woken for another entry starts hidden again, without the old crossing's trail.
    if (artContainer) artContainer->SetActive(false);
    if (trailRend) trailRend->Clear();
    currentDelay = dashDelay;
    myWarningIcon = WarningIconManager::GetIcon();
    engine::Audio::Play("Enemy_Warning");

    // Always right to left.
    swimDirection = {-1, 0, swimDirection.z};
    const engine::Vec2 a = (-swimDirection.xy() * kIconSpread) * 0.5f + engine::Vec2{0.5f, 0.5f};
    if (myWarningIcon) myWarningIcon->SetAnchors(a, a);
    spawnPos = ToPixels(a);
    CameraController* cam = CameraController::instance();
    worldSpawnPos = cam ? cam->GetWorldPos(spawnPos).xy() : engine::Vec2{};
    currentState = shootingstates::DisplayingWarning;

    // As big as the player, and as fast for its size.
    Player* p = player();
    const engine::Vec3 target = p ? p->targetScale : scale;
    if (trailRend && scale.x != 0) trailRend->widthMultiplier /= scale.x;
    scale = target;
    swimSpeed = defaultSwimSpeed * target.x;
    if (trailRend) trailRend->widthMultiplier *= scale.x;

    if (swimDirection.x > 0) {
        transform().SetLocalEulerAngles({});
    } else {
        transform().SetLocalEulerAngles({0, 0, 180});
        scale.y = -scale.y;
    }
    transform().SetLocalScale(scale);

    recycleDelay = kRecycleDelay;
    if (m_col) m_col->SetEnabled(false);
}

void ShootingEnemy::EntityUpdate(float dt) {
    CameraController* cam = CameraController::instance();
    if (currentState == shootingstates::DisplayingWarning) {
        currentDelay -= dt;
        const engine::Vec2 v = (worldSpawnPos - PlayerPosition().xy()).Normalized() * kIconSpread;
        if (currentDelay > 0) {
            // The icon stays at the entry edge and slides with the direction to the entry.
            const engine::Vec2 anchor = EntryPoint(v, swimDirection, kIconEdge);
            if (myWarningIcon) myWarningIcon->SetAnchors(anchor, anchor);
        }
        if (currentDelay < 0) {
            const engine::Vec2 point = EntryPoint(v, swimDirection, kEntryEdge);
            location = cam ? cam->GetWorldPos(ToPixels(point)) : m_transform->position();
            location.z = 0;
            currentState = shootingstates::Shooting;
            if (artContainer) artContainer->SetActive(true);
            ReturnIcon();
            if (m_col) m_col->SetEnabled(true);
        }
        return;
    }

    location += swimDirection * swimSpeed * dt;
    lastPos = location;
    m_transform->SetPosition(location);
    if (cam && cam->CheckPointInCamera(location.xy())) {
        recycleDelay = kRecycleDelay;
        if (currentState == shootingstates::Shooting) return;
    }
    currentState = shootingstates::RecycleDelay;
    recycleDelay -= dt;
    if (recycleDelay < 0) Recycle();
}

void ShootingEnemy::ReturnIcon() {
    if (myWarningIcon) WarningIconManager::RecycleIcon(myWarningIcon.get());
    myWarningIcon.reset();
}

void ShootingEnemy::Recycle() {
    ReturnIcon();
    if (m_col) m_col->SetEnabled(false);
    Enemy::Recycle();
}

} // namespace game
