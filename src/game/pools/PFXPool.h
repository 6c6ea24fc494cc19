#pragma once
// Plays particle effects at a point and takes them back once no particle is alive, so effects
// are made once and reused. Effects are pooled by template identity: the listed templates get
// their copies at creation, any other template is pooled from its first use.
//
// The operations are static and go to the scene's pool; without one they do nothing and hand
// back null.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/pools/PFXColours.h"
#include "game/pools/RecycleStack.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class PFXPool : public engine::Component, public engine::SceneSingleton<PFXPool> {
public:
    static constexpr int kPrewarmCopies = 3;

    struct Pool {
        engine::TemplatePtr tpl; // kept alive while copies of it exist
        RecycleStack stack;
    };

    // The pool of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<PFXPool>::instance;

    // ---- designer fields ----
    std::vector<engine::TemplatePtr> pfxTemplates; // effects made in advance
    int prewarmCopies = kPrewarmCopies;            // copies made of each of them,
    std::vector<int> pfxCopies; // unless entry i (above 0) gives the copies of pfxTemplates[i]

    // Idle copies of each effect, keyed by template identity.
    std::unordered_map<uint64_t, Pool> pfxPools;

    // Plays a copy of the effect at `position`. With a parent the effect is attached to it
    // keeping its world placement; it stays there when it goes back to the pool, and a later
    // play without a parent leaves it there. Returns the effect's object (null without pool).
    static engine::GameObject* PlayPFX(const engine::TemplatePtr& tpl, engine::Vec3 position,
                                       engine::GameObject* parent = nullptr);
    // The same, with the effect and all its descendants put on `layer` first.
    static engine::GameObject* PlayPFX(const engine::TemplatePtr& tpl, engine::Vec3 position,
                                       int layer, engine::GameObject* parent = nullptr);
    // Plays the effect recoloured: entry i of pfxCols recolours the effect's system i.
    static engine::GameObject* PlayColouredPFX(const engine::TemplatePtr& tpl,
                                               engine::Vec3 position,
                                               const std::vector<PFXColours>& pfxCols);

    // Idle copies of a template (0 for one never pooled).
    int IdleCount(const engine::TemplatePtr& tpl) const;

    void Awake() override;
    void OnDestroy() override;

private:
    Pool& PoolFor(const engine::TemplatePtr& tpl);
    engine::GameObject* Retrieve(Pool& pool, engine::Vec3 position);
    void Launch(Pool& pool, engine::GameObject& effect);
    engine::Coroutine RecycleWhenDone(Pool* pool, engine::Ref<engine::GameObject> effect,
                                      engine::Ref<engine::ParticleSystem> system);
};

} // namespace game
