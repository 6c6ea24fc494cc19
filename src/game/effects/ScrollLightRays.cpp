/*
 * Builds the row of rays once in Awake, then places the whole row every frame from one accumulated
 * offset and a count of wraps, reusing the ray objects as slot numbers grow.
 */
#include "game/effects/ScrollLightRays.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/effects/LightRay.h"

namespace game {

float ScrollLightRays::SlotX(int slot) const {
    return m_rayWidth + spacing * static_cast<float>(slot);
}

void ScrollLightRays::Awake() {
    const LightRay* tpl = rayTemplate.get();
    if (!tpl) {
        engine::Log::Error("ScrollLightRays on '" + gameObject().name + "' has no ray template");
        SetEnabled(false);
        return;
    }
    m_rayWidth = tpl->rayWidth;
    lightRays.clear();
    // A negative numRays would turn into a huge size_t, so it counts as zero here.
    lightRays.reserve(static_cast<size_t>(numRays > 0 ? numRays : 0));
    for (int i = 0; i < numRays; ++i) {
        engine::GameObject* obj = scene().CreateGameObject(
            tpl->gameObject().name + " (" + std::to_string(i) + ")", &gameObject());
        obj->layer = gameObject().layer;
        obj->transform().SetLocalPosition({SlotX(i), 0, 0});
        auto* ray = obj->AddComponent<LightRay>();
        ray->CopySettingsFrom(*tpl);
        lightRays.emplace_back(ray);
    }
    rayTemplate->gameObject().SetActive(false);
}

void ScrollLightRays::Update() {
    if (lightRays.empty()) return;
    currentScrollOffset += scrollDir * scrollSpeed * engine::Time::deltaTime();
    const float next = spacing * static_cast<float>(wraps + 1);
    // At most one wrap per frame; after a longer jump the row catches up over the next frames.
    if (currentScrollOffset.SqrLength() > next * next) ++wraps;
    const int n = static_cast<int>(lightRays.size());
    // With 5 rays and spacing 2, a drift beyond 2 makes wraps 1: slots 1 to 5 are shown, and slot
    // 5 falls to ray 0, which moves from the back to the front.
    for (int i = wraps; i < wraps + n; ++i) {
        if (LightRay* ray = lightRays[static_cast<size_t>(i % n)].get())
            ray->transform().SetLocalPosition(engine::Vec3{SlotX(i), 0, 0} + currentScrollOffset);
    }
}

} // namespace game
