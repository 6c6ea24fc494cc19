/*
 * Runs one kit by gathering its spawners on creation, then reporting the player's arrival to
 * KitManager and checking a few markers each frame. The manager places the kit after
 * RecalculateRect has settled the rectangle, because placement uses its centre and size. Spawners
 * are held as references that may have gone null, so the loops test each one before use.
 */
#include "game/world/Kit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraController.h"
#include "game/world/KitManager.h"
#include "game/world/Spawner.h"

namespace game {

void Kit::Awake() {
    std::vector<Spawner*> found;
    gameObject().GetComponentsInChildren<Spawner>(found, true);
    spawners.clear();
    spawners.reserve(found.size());
    for (Spawner* s : found) {
        // The back link is set here, for inactive kits' spawners too if the search returns them.
        s->SetKit(this);
        spawners.emplace_back(s);
    }
    spawnSetup.Normalise();
}

engine::Vec2 Kit::WorldCentre() const {
    return transform().position().xy() + localRect.center();
}

void Kit::SetLocationRaw(Vec2Int loc, engine::Vec2 centrePos) {
    m_location = loc;
    transform().SetPosition(engine::Vec3(centrePos - localRect.center(), 0));
}

void Kit::SetLocationWithOffset(Vec2Int loc, Vec2Int spawnedByLoc, engine::Vec2 spawnPos) {
    m_location = loc;
    // From cell (0, 0) at spawnPos (3, 4), cell (1, 0) with a 10 by 10 rectangle centred on (5, 5)
    // lands at (8, -1), its centre at (13, 4).
    engine::Vec2 p = spawnPos + (loc - spawnedByLoc) * localRect.size() - localRect.center();
    transform().SetPosition(engine::Vec3(p, 0));
}

void Kit::RecalculateRect() {
    engine::Vec3 s = transform().localScale();
    // The rectangle already includes the current scale, so that is divided out first: width 10 at
    // scale 2 becomes 5, then 15 when scale is 3. A zero axis is skipped to avoid dividing by
    // zero.
    if (s.x != 0) {
        localRect.x /= s.x;
        localRect.width /= s.x;
    }
    if (s.y != 0) {
        localRect.y /= s.y;
        localRect.height /= s.y;
    }
    transform().SetLocalScale({scale, scale, 1});
    localRect = engine::Rect(localRect.position() * scale, localRect.size() * scale);
}

void Kit::SetSpawnerStatus(bool status) {
    for (const engine::Ref<Spawner>& s : spawners)
        if (Spawner* sp = s.get()) sp->SetEnabled(status);
}

void Kit::ForceSpawners(bool status) {
    for (const engine::Ref<Spawner>& s : spawners) {
        Spawner* sp = s.get();
        if (!sp) continue;
        // Activation disarms an enemy spawner, so the flag is set after it.
        sp->gameObject().SetActive(true);
        sp->canSpawn = status;
    }
}

void Kit::UpdateBasedOnPlayerRegion(Vec2Int pos) {
    // A diagonal neighbour is about 1.41 cells away and stays shown; a kit two cells away is
    // hidden. A disabled kit is left as it is.
    Vec2Int d = m_location - pos;
    float dist = std::sqrt(static_cast<float>(d.x) * d.x + static_cast<float>(d.y) * d.y);
    engine::GameObject& obj = gameObject();
    if (dist >= kHideDistance && obj.activeSelf() && enabled())
        obj.SetActive(false);
    else if (dist < kHideDistance && !obj.activeSelf() && enabled())
        obj.SetActive(true);
}

void Kit::RecycleFadedFish() {
    for (const engine::Ref<Spawner>& s : spawners)
        if (Spawner* sp = s.get()) sp->DisableFadedObject();
}

int Kit::RollSpawner(float& spawnRadius) const {
    return spawnSetup.Roll(engine::Random::Range(1, 101), spawnRadius);
}

void Kit::Update() {
    engine::Vec2 playerPos = KitManager::PlayerPosition();
    UpdateRegion(playerPos);
    UpdateSpawnerMarkers(playerPos, engine::Time::deltaTime());
}

void Kit::UpdateRegion(engine::Vec2 playerPos) {
    if (localRect.Contains(playerPos - transform().position().xy())) {
        // The flag makes this fire once per entry, not on every frame spent inside.
        if (!active) {
            active = true;
            if (KitManager* km = KitManager::instance()) km->PlayerEnteredRegion(m_location);
        }
    } else {
        active = false;
    }
}

void Kit::UpdateSpawnerMarkers(engine::Vec2 playerPos, float dt) {
    const int total = static_cast<int>(spawners.size());
    CameraController* cam = CameraController::instance();
    if (total == 0 || !cam) return;
    // Rounding up gives at least one check whenever the rate and dt are positive: 100 per second
    // at 0.016 s gives 2.
    const int n = static_cast<int>(std::ceil(spawnersToUpdatePerSecond * dt));
    auto advance = [&] {
        if (++currentSpawnerUpdateItter >= total) currentSpawnerUpdateItter = 0;
    };
    int passOvers = 0;
    for (int done = 0; done < n;) {
        advance();
        Spawner* s = spawners[static_cast<size_t>(currentSpawnerUpdateItter)].get();
        if (s && s->IsSpawned()) {
            // Its creature is out; the marker stays as it is and so does the next one.
            advance();
            // Passed-over spawners do not count towards n, so this limit ends the loop when every
            // creature is out.
            if (++passOvers >= kMaxSpawnedPassOvers) break;
            continue;
        }
        ++done;
        if (!s) continue;
        engine::Vec2 sp = s->transform().position().xy();
        engine::Vec2 dir = (playerPos - sp).Normalized();
        float r2 = 2 * s->SpawnRadius();
        bool visible = cam->CheckRadiusInCamera(sp, -dir, r2 * r2);
        engine::GameObject& obj = s->gameObject();
        // A spawner on the kit's own object is left alone, since switching it would switch the
        // whole kit.
        if (&obj != &gameObject() && visible != obj.activeSelf()) obj.SetActive(visible);
    }
}

void Kit::OnDisable() {
    for (const engine::Ref<Spawner>& s : spawners)
        if (Spawner* sp = s.get(); sp && &sp->gameObject() != &gameObject())
            sp->gameObject().SetActive(false);
}

} // namespace game
