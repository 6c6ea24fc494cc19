/*
 * Takes the renderer's material in Awake and moves its texture offset every frame through Advance,
 * a function without state of its own that ScrollingUVGroup calls as well.
 */
#include "game/effects/ScrollingUVs.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void ScrollingUVs::Awake() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        const engine::GameObject* parent = gameObject().parent();
        engine::Log::Error("ScrollingUVs on '" + gameObject().name + "' (parent '" +
                           (parent ? parent->name : std::string("none")) +
                           "') has no renderer to scroll");
        SetEnabled(false);
        return;
    }
    thisMaterial = renderer->material();
    offset = thisMaterial->mainTextureOffset;
}

engine::Vec2 ScrollingUVs::Advance(engine::Vec2 offset, engine::Vec2 speed, float dt) {
    offset += speed * dt;
    // Truncation toward zero: a negative offset stays negative (-1.25 becomes -0.25).
    if (speed.x != 0) offset.x -= std::trunc(offset.x);
    if (speed.y != 0) offset.y -= std::trunc(offset.y);
    return offset;
}

// Does nothing until Awake has found a material, which also covers an object without a renderer.
void ScrollingUVs::Update() {
    if (!thisMaterial) return;
    offset = Advance(offset, speed, engine::Time::deltaTime());
    if (uvName.empty())
        thisMaterial->mainTextureOffset = offset;
    else
        thisMaterial->SetTextureOffset(uvName, offset);
}

} // namespace game
