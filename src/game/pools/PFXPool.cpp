/*
 * Plays effects from per-template stacks and takes each one back through a coroutine. A play finds
 * or creates the template's pool, retrieves a copy at the position, applies layer, colours or
 * parent, and then goes through Launch, which restarts the particles and starts the wait that ends
 * in recycling. Setup comes before Launch so that the restarted effect already has it.
 */
#include "game/pools/PFXPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/pools/PFXRecolour.h"
#include "game/util/TideUtils.h"

namespace game {
namespace {

// A system on the effect's own object wins over one found below it. The result may be null.
engine::ParticleSystem* SystemOf(engine::GameObject& effect) {
    if (auto* ps = effect.GetComponent<engine::ParticleSystem>()) return ps;
    return effect.GetComponentInChildren<engine::ParticleSystem>();
}
} // namespace

void PFXPool::Awake() {
    ClaimInstance();
    engine::Scene& sc = scene();
    size_t made = 0;
    for (size_t t = 0; t < pfxTemplates.size(); ++t) {
        const engine::TemplatePtr& tpl = pfxTemplates[t];
        if (!tpl) {
            engine::Log::Warning("PFXPool: an empty effect template is listed");
            continue;
        }
        // A template listed twice adds its copies to the same pool.
        Pool& pool = PoolFor(tpl);
        // With prewarmCopies 3 and pfxCopies {5, 0}, the first template gets 5 copies, and the
        // second and any later ones get 3. The clamp keeps a negative prewarmCopies from turning
        // into a huge count in the cast to size_t.
        const size_t copies = static_cast<size_t>(
            std::max(0, t < pfxCopies.size() && pfxCopies[t] > 0 ? pfxCopies[t] : prewarmCopies));
        for (size_t i = 0; i < copies; ++i)
            pool.stack.Recycle(sc.Instantiate(*tpl));
        made += copies;
    }
    // Each copy at play has its recycling step running: room for all of them at once.
    engine::CoroutineFramePool::Prewarm(made, [this] { return RecycleWhenDone(nullptr, {}, {}); });
    sc.ReserveCoroutines(made);
}

void PFXPool::OnDestroy() {
    ReleaseInstance();
}

// Running coroutines hold a pointer to the returned pool. Adding entries to an unordered_map
// leaves references to existing ones valid, but erasing a pool while its effects play would leave
// those pointers dangling.
PFXPool::Pool& PFXPool::PoolFor(const engine::TemplatePtr& tpl) {
    auto it = pfxPools.find(tpl->Id());
    if (it != pfxPools.end()) return it->second;
    Pool& pool = pfxPools[tpl->Id()];
    pool.tpl = tpl;
    return pool;
}

int PFXPool::IdleCount(const engine::TemplatePtr& tpl) const {
    if (!tpl) return 0;
    auto it = pfxPools.find(tpl->Id());
    return it == pfxPools.end() ? 0 : it->second.stack.Count();
}

engine::GameObject* PFXPool::Retrieve(Pool& pool, engine::Vec3 position) {
    return pool.stack.RetrieveOrCreate(*pool.tpl, position, nullptr);
}

// An effect without a particle system is still handed to the coroutine, where its empty system
// reference ends the wait at the first test.
void PFXPool::Launch(Pool& pool, engine::GameObject& effect) {
    engine::ParticleSystem* ps = SystemOf(effect);
    if (ps) ps->Restart(true);
    StartCoroutine(RecycleWhenDone(&pool, engine::Ref<engine::GameObject>(&effect),
                                   engine::Ref<engine::ParticleSystem>(ps)));
}

// Both references are tested again after each frame, since the effect can be destroyed while it
// plays, for instance together with its parent. A destroyed effect is dropped instead of recycled;
// if just its system is gone, the object still goes back.
engine::Coroutine PFXPool::RecycleWhenDone(Pool* pool, engine::Ref<engine::GameObject> effect,
                                           engine::Ref<engine::ParticleSystem> system) {
    while (effect.alive() && system.alive() && system->IsAlive(true))
        co_await engine::NextFrame();
    if (effect.alive()) pool->stack.Recycle(effect);
}

engine::GameObject* PFXPool::PlayPFX(const engine::TemplatePtr& tpl, engine::Vec3 position,
                                     engine::GameObject* parent) {
    PFXPool* self = instance();
    if (!self || !tpl) return nullptr;
    Pool& pool = self->PoolFor(tpl);
    engine::GameObject* effect = self->Retrieve(pool, position);
    // The copy is placed before it is attached, so position is a world position even with a
    // parent.
    if (parent) effect->transform().SetParent(&parent->transform(), true);
    self->Launch(pool, *effect);
    return effect;
}

engine::GameObject* PFXPool::PlayPFX(const engine::TemplatePtr& tpl, engine::Vec3 position,
                                     int layer, engine::GameObject* parent) {
    PFXPool* self = instance();
    if (!self || !tpl) return nullptr;
    Pool& pool = self->PoolFor(tpl);
    engine::GameObject* effect = self->Retrieve(pool, position);
    TideUtils::ChangeLayersRecursively(*effect, layer);
    if (parent) effect->transform().SetParent(&parent->transform(), true);
    self->Launch(pool, *effect);
    return effect;
}

engine::GameObject* PFXPool::PlayColouredPFX(const engine::TemplatePtr& tpl, engine::Vec3 position,
                                             const std::vector<PFXColours>& pfxCols) {
    PFXPool* self = instance();
    if (!self || !tpl) return nullptr;
    Pool& pool = self->PoolFor(tpl);
    engine::GameObject* effect = self->Retrieve(pool, position);
    PFXRecolour* recolour = effect->GetComponent<PFXRecolour>();
    if (!recolour) recolour = effect->GetComponentInChildren<PFXRecolour>();
    if (recolour) {
        // Surplus colours are ignored by SetColours, and entries beyond the end of pfxCols keep
        // the colours they hold. An effect without a PFXRecolour plays in its present colours.
        for (size_t i = 0; i < pfxCols.size(); ++i)
            recolour->SetColours(pfxCols[i].minCol, pfxCols[i].maxCol, static_cast<int>(i));
        recolour->Recolour();
    }
    self->Launch(pool, *effect);
    return effect;
}

} // namespace game
