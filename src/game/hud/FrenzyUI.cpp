/*
 * Builds the row of strips in index order, so that SetEnabledStrips, which needs Init to have run
 * first, can light a leading part of it.
 */
#include "game/hud/FrenzyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/hud/FrenzyStrip.h"

namespace game {

void FrenzyUI::Awake() {
    ClaimInstance();
}

void FrenzyUI::OnDestroy() {
    ReleaseInstance();
}

void FrenzyUI::Init(int count) {
    frenzyStripObjects.clear();
    UICount = 0;
    FrenzyStrip* first = frenzyStripContainer.get();
    if (!first || count <= 0) return;
    // Strip 0 is the scene's own, so copying starts at 1 and a count of 1 needs no template.
    frenzyStripObjects.emplace_back(first);
    engine::GameObject* parent = first->gameObject().parent();
    for (int i = 1; i < count; ++i) {
        if (!frenzyStripTemplate) {
            engine::Log::Warning("FrenzyUI has no strip template to copy");
            break;
        }
        engine::GameObject* copy = scene().Instantiate(*frenzyStripTemplate, parent);
        if (FrenzyStrip* strip = copy->GetComponent<FrenzyStrip>())
            frenzyStripObjects.emplace_back(strip);
    }
    UICount = count;
}

void FrenzyUI::SetEnabledStrips(int count) {
    // A count of 2 lights strips 0 and 1; zero or less darkens the row.
    for (size_t i = 0; i < frenzyStripObjects.size(); ++i)
        if (FrenzyStrip* strip = frenzyStripObjects[i].get())
            strip->Toggle(static_cast<int>(i) < count);
}

} // namespace game
