/*
 * Takes a renderer's material at creation and writes scrollValue to it every physics step, even
 * with autoScroll off, so that values set from outside reach the material.
 */
#include "game/effects/SpriteScrollingUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void SpriteScrollingUV::Awake() {
    if (!target) target = GetComponent<engine::Renderer>();
    if (engine::Renderer* r = target.get()) mat = r->material();
}

void SpriteScrollingUV::FixedUpdate() {
    if (!mat) return;
    if (autoScroll) scrollValue += scrollRate * engine::Time::fixedDeltaTime();
    mat->SetTextureOffset("_MainTex", scrollValue);
}

} // namespace game
