/*
 * Takes one material from the first renderer, hands it to the rest of the group, and from then on
 * scrolls them together by writing that single material's offset.
 */
#include "game/effects/ScrollingUVGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/effects/ScrollingUVs.h"

namespace game {

void ScrollingUVGroup::Awake() {
    // The first entry must be set because it supplies the material; empty entries after it are
    // merely skipped.
    engine::Renderer* first = targetRenderers.empty() ? nullptr : targetRenderers.front().get();
    if (!first) {
        const engine::GameObject* parent = gameObject().parent();
        engine::Log::Error("ScrollingUVGroup on '" + gameObject().name + "' (parent '" +
                           (parent ? parent->name : std::string("none")) +
                           "') has no renderer to scroll");
        SetEnabled(false);
        return;
    }
    thisMaterial = first->material();
    offset = thisMaterial->GetTextureOffset(uvName);
    for (const auto& r : targetRenderers)
        if (engine::Renderer* renderer = r.get()) renderer->sharedMaterial = thisMaterial;
}

void ScrollingUVGroup::Update() {
    if (!thisMaterial) return;
    // Uses the wrapping of ScrollingUVs, so a change to Advance affects groups too.
    offset = ScrollingUVs::Advance(offset, speed, engine::Time::deltaTime());
    thisMaterial->SetTextureOffset(uvName, offset);
}

} // namespace game
