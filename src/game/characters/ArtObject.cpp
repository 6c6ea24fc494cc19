/*
 * Turns the single model reference into usable parts: Resolve searches the model and keeps what it
 * finds, while characterRotator reads the transform afresh on each call.
 */
#include "game/characters/ArtObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace game {

engine::Transform* ArtObject::characterRotator() const {
    engine::GameObject* go = artGO.get();
    return go ? &go->transform() : nullptr;
}

void ArtObject::Resolve() {
    engine::GameObject* go = artGO.get();
    // Without a model nothing changes, so trailWidth keeps its default of 1.
    if (!go) return;
    characterAnimator = go->GetComponentInChildren<engine::Animator>(true);
    characterTrail = go->GetComponentInChildren<engine::TrailRenderer>(true);
    if (engine::TrailRenderer* t = characterTrail.get()) trailWidth = t->widthMultiplier;
    if (!meshParent.alive())
        if (engine::Transform* body = go->transform().Find(kBodyNode))
            meshParent = &body->gameObject();
}

} // namespace game
