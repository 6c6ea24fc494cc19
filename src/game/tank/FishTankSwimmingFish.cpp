#include "game/tank/FishTankSwimmingFish.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/SaveData.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/TimeValidator.h"
#include "game/player/Player.h"
#include "game/tank/FishTank.h"
#include "game/pools/PFXPool.h"
#include "game/util/TideUtils.h"

namespace game {

namespace {

engine::DateTime Now() {
    return TimeValidator::Instance().GetRealTime();
}

// FNV-1a of the name.
uint32_t NameSeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

void FishTankSwimmingFish::Init(FishTank* owner, engine::Rect rect, TankFishCharacter character,
                                float minimumScale, float maximumScale) {
    charArt = std::move(character);
    LoadFishState();
    tank = owner;
    swimRect = rect;
    minScale = minimumScale;
    maxScale = maximumScale;
    CreateArt();
    ApplySize();

    auto* body = gameObject().AddComponent<engine::Rigidbody2D>();
    body->SetKinematic(true);
    body->useFullKinematicContacts = true;
    auto* col = gameObject().AddComponent<engine::BoxCollider2D>();
    const float s = SizeForLevel(level);
    col->SetSize({2 * s, 2 * s});
    m_col = col;

    // Each fish draws its heading from its own stream, seeded by its name: the tank's looks
    // never shift the draws of the round's world, and a fish starts the same way every time.
    engine::Rng heading(NameSeed(charArt.name));
    dir = StartDirection(heading.insideUnitCircle());

    // The very first frame may have no time step yet; the fish must still spread out.
    float dt = engine::Time::deltaTime();
    if (dt <= 0) dt = 1.0f / 60.0f;
    for (int i = 0; i < kWarmUpSteps; ++i)
        SwimStep(dt);
    StopParticles();
}

engine::Vec3 FishTankSwimmingFish::StartDirection(engine::Vec2 r) {
    const float len = std::sqrt(r.x * r.x + r.y * r.y);
    engine::Vec3 d = len > 0 ? engine::Vec3{r.x / len, r.y / len, 0} : engine::Vec3{0, 0, 0};
    // No fish starts out swimming nearly straight up or down.
    if (std::fabs(d.y) > 0.75f) {
        const float c = std::cos(45 * engine::Mathf::Deg2Rad);
        const float sn = std::sin(45 * engine::Mathf::Deg2Rad);
        d = engine::Vec3{d.x * c - d.y * sn, d.x * sn + d.y * c, 0};
    }
    return d;
}

int FishTankSwimmingFish::CoinRate(int fishLevel) {
    const GlobalSettings* g = SettingsContainer::Get();
    if (!g) return 1;
    if (fishLevel >= 0 && fishLevel <= 2) return g->fishCoinsPerMinuteLevel1;
    if (fishLevel >= 3 && fishLevel <= 5) return g->fishCoinsPerMinuteLevel2;
    if (fishLevel >= 6 && fishLevel <= 8) return g->fishCoinsPerMinuteLevel3;
    if (fishLevel == 9) return g->fishCoinsPerMinuteLevel4;
    return 1;
}

int FishTankSwimmingFish::CoinsAt(const engine::DateTime& now) const {
    const int64_t minutes = engine::DateTime::TotalSecondsBetween(lastCollectionTime, now) / 60;
    if (minutes <= 0) return 0;
    const int64_t rate = CoinRate(level);
    if (rate <= 0) return 0;
    const int64_t cap = std::numeric_limits<int32_t>::max();
    // Saturate instead of wrapping: a fish left for decades is still a positive amount.
    if (minutes > cap / rate) return static_cast<int>(cap);
    return static_cast<int>(minutes * rate);
}

int FishTankSwimmingFish::RetrieveCoins() const {
    return CoinsAt(Now());
}

int FishTankSwimmingFish::CollectCoins() {
    const engine::DateTime now = Now();
    const int c = CoinsAt(now);
    if (c <= 0) return 0;
    lastCollectionTime = now;
    if (lastCollectionTime == engine::DateTime::Min())
        engine::Log::Error("Invalid collection time in FishTankSwimmingFish.CollectCoins");
    SaveFishState();
    return c;
}

bool FishTankSwimmingFish::HasCoinsAvailable() const {
    return engine::DateTime::TotalSecondsBetween(lastCollectionTime, Now()) / 60 > 0;
}

void FishTankSwimmingFish::LoadFishState() {
    const engine::DateTime now = Now();
    const std::string text = engine::PlayerPrefs::GetString(SaveKeys::ZenStats(charArt.name));
    const SaveData d = SaveData::LoadOrDefault(text, now);
    level = d.level;
    fishFoodUsed = d.fishFoodUsed;
    lastCollectionTime = d.LastCollectTime().value_or(now);
    if (!text.empty() && lastCollectionTime == engine::DateTime::Min())
        engine::Log::Error("Invalid collection time in FishTankSwimmingFish.LoadFishState");
    // A period that starts in the future (the clock was set back since) starts now instead, so
    // the fish earns again from now rather than only once the clock catches up.
    if (lastCollectionTime > now) {
        engine::Log::Warning("Tank fish " + charArt.name + " was last collected after now (" +
                             d.lastCollectTime + "); counting from now");
        lastCollectionTime = now;
    }
}

void FishTankSwimmingFish::ForceLastCollectionTime(const engine::DateTime& time) {
    if (time == engine::DateTime::Min())
        engine::Log::Error(
            "Invalid collection time in FishTankSwimmingFish.ForceLastCollectionTime");
    lastCollectionTime = time;
}

void FishTankSwimmingFish::SaveFishState() {
    SaveData d;
    d.level = level;
    d.fishFoodUsed = fishFoodUsed;
    d.lastCollectTime = lastCollectionTime.ToString();
    engine::PlayerPrefs::SetString(SaveKeys::ZenStats(charArt.name), d.ToJson());
    engine::PlayerPrefs::SetInt(SaveKeys::CharacterLevel(charArt.name), level);
    engine::PlayerPrefs::Save();
}

float FishTankSwimmingFish::SizeForLevel(int fishLevel) const {
    const int levels = static_cast<int>(charArt.artLevels.size());
    // Integer division on purpose: every level below the last draws at the smallest size.
    int t = levels > 1 ? (fishLevel - 1) / (levels - 1) : 0;
    // A stored level past the art (an edited record) draws at the largest size, not beyond.
    t = std::clamp(t, 0, 1);
    return minScale + (maxScale - minScale) * static_cast<float>(t);
}

void FishTankSwimmingFish::SwimStep(float dt) {
    engine::Transform& tr = transform();
    engine::Vec3 p = tr.position();
    p = p + dir * (swimSpeed * dt);
    if (p.x < swimRect.xMin() || p.x > swimRect.xMax()) {
        p = p - dir * dt;
        dir.x = -dir.x;
    }
    if (p.y < swimRect.yMin() || p.y > swimRect.yMax()) {
        p = p - dir * dt;
        dir.y = -dir.y;
    }
    tr.SetPosition(p);
    if (dir.x != 0 || dir.y != 0) {
        float a = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
        if (a < 0) a += 360;
        if (a >= 360) a -= 360;
        // Mirrored, not upside down, while swimming leftward.
        scale.y = std::fabs(scale.y);
        if (a > 90 && a < 270) scale.y = -scale.y;
        tr.SetLocalEulerAngles({0, 0, a});
        tr.SetLocalScale(scale);
    }
}

void FishTankSwimmingFish::Update() {
    if (currentState == tankFishStates::Swimming) SwimStep(engine::Time::deltaTime());
}

void FishTankSwimmingFish::CreateArt() {
    if (charArt.artLevels.empty()) return;
    // A stored level outside the art (an edited record) shows the nearest art level.
    const size_t idx = static_cast<size_t>(
        std::clamp(level - 1, 0, static_cast<int>(charArt.artLevels.size()) - 1));
    if (!charArt.artLevels[idx]) return;
    engine::GameObject* go = scene().Instantiate(*charArt.artLevels[idx], &gameObject());
    go->transform().SetLocalPosition({0, 0, 0});
    go->SetActive(true);
    TideUtils::ChangeLayersRecursively(*go, gameObject().layer);
    art = go;
}

void FishTankSwimmingFish::ApplySize() {
    const float s = SizeForLevel(level);
    const bool mirrored = scale.y < 0;
    scale = {s, mirrored ? -s : s, s};
    transform().SetLocalScale(scale);
    if (engine::GameObject* go = art.get())
        if (auto* trail = go->GetComponentInChildren<engine::TrailRenderer>(true))
            trail->widthMultiplier = s;
    if (m_col) m_col->SetSize({2 * s, 2 * s});
}

void FishTankSwimmingFish::StopParticles() {
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (engine::ParticleSystem* ps : systems) {
        if (ps->isPlaying()) ps->Stop(true);
        ps->main.playOnAwake = false;
    }
}

void FishTankSwimmingFish::Evolve() {
    if (level >= ArtLevelCount()) return;
    if (engine::GameObject* go = art.get()) scene().Destroy(go);
    art = nullptr;
    if (Player* p = Player::instance())
        PFXPool::PlayPFX(p->evolvePFX, transform().position(), gameObject().layer);
    level = (level / 3 + 1) * 3;
    fishFoodUsed = 0;
    CreateArt();
    ApplySize();
    SaveFishState();
    if (Player* p = Player::instance()) p->ApplyEvoBuffs();
    StopParticles();
}

} // namespace game
