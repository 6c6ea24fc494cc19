/*
 * Takes level-based objects out of the world and brings them back. FadeOut walks the entity list,
 * gathers the meshes of those that qualify for the fader and calls OnFadeEnd on each. The base
 * version marks the object faded, and from then on EntityUpdate pushes it deeper until it arrives
 * and the kit manager is told. Restart puts back the scale and layer that Awake recorded, so Awake
 * has to run first.
 */
#include "game/creatures/LevelBasedObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/MeshFilter.h"
#include "game/core/EntityManager.h"
#include "game/util/TideUtils.h"
#include "game/world/KitFading.h"
#include "game/world/KitManager.h"

namespace game {
namespace {
constexpr float kRecessionDepth = 60;
// Compared with a squared distance, so arrival means closer than 0.1 units.
constexpr float kArrivedSqr = 0.01f;
// Scale units per second: at the default fadeSpeed a recession lasts 60 / 25 = 2.4 seconds, which
// takes about 0.012 off the scale.
constexpr float kShrinkSpeed = 0.005f;
constexpr size_t kFadeListCapacity = 100;
} // namespace

void LevelBasedObject::Awake() {
    engine::GameObject& go = gameObject();
    defaultScale = go.transform().localScale();
    defaultLayer = go.layer;
    bgLayer = engine::Layers::NameToLayer("BG");
    std::vector<engine::MeshFilter*> found;
    go.GetComponentsInChildren<engine::MeshFilter>(found, true);
    meshFilters.clear();
    meshFilters.reserve(found.size());
    for (engine::MeshFilter* f : found)
        meshFilters.emplace_back(f);
    Entity::Awake();
}

void LevelBasedObject::Restart() {
    Entity::Restart();
    m_transform->SetLocalScale(defaultScale);
    TideUtils::ChangeLayersRecursively(gameObject(), defaultLayer);
    faded = false;
}

void LevelBasedObject::EntityUpdate(float dt) {
    if (!faded) return;
    const engine::Vec3 target = localFadeStart + engine::Vec3{0, 0, kRecessionDepth};
    localFadeLastPos = engine::Vec3::MoveTowards(localFadeLastPos, target, fadeSpeed * dt);
    if ((localFadeLastPos - target).SqrLength() < kArrivedSqr) {
        if (KitManager* km = KitManager::instance()) km->RecycleFadedKitFish();
    }
    m_transform->SetLocalPosition(localFadeLastPos);
    m_transform->SetLocalScale(
        engine::Vec3::MoveTowards(m_transform->localScale(), engine::Vec3{}, kShrinkSpeed * dt));
}

void LevelBasedObject::OnFadeEnd() {
    localFadeStart = transform().localPosition();
    localFadeLastPos = localFadeStart;
    TideUtils::ChangeLayersRecursively(gameObject(), bgLayer);
    faded = true;
}

bool LevelBasedObject::CheckFadeCondition() {
    return true;
}

void LevelBasedObject::FadeOut(float fadeTime, const std::function<void()>& fadeoutcall) {
    (void)fadeTime; // the fader owns the length of the fade
    std::vector<engine::Ref<engine::MeshFilter>> filters;
    filters.reserve(kFadeListCapacity);
    const int n = EntityManager::count();
    for (int i = 0; i < n; ++i) {
        const auto& all = EntityManager::allEnts();
        // OnFadeEnd is virtual and may shorten the list, so the bound is tested anew each round;
        // n, taken before the loop, keeps a growing list from prolonging it.
        if (static_cast<size_t>(i) >= all.size()) break;
        auto* lbo = dynamic_cast<LevelBasedObject*>(all[static_cast<size_t>(i)].get());
        if (!lbo || !lbo->isActiveAndEnabled() || !lbo->CheckFadeCondition()) continue;
        filters.insert(filters.end(), lbo->meshFilters.begin(), lbo->meshFilters.end());
        lbo->OnFadeEnd();
    }
    KitFading::AddFadingKit(filters);
    if (KitManager* km = KitManager::instance()) km->DisableAllActiveSpawners();
    // Calling an empty std::function would throw, and the default argument is one.
    if (fadeoutcall) fadeoutcall();
}

} // namespace game
