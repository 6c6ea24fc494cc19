#pragma once
// The row of frenzy segments. The scene holds one strip; Init makes the rest as copies of
// frenzyStripTemplate under the same parent. (Nothing in a round drives it: the frenzy is
// never entered.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class FrenzyStrip;

class FrenzyUI : public engine::Component, public engine::SceneSingleton<FrenzyUI> {
public:
    using engine::SceneSingleton<FrenzyUI>::instance;

    // ---- designer fields ----
    engine::Ref<FrenzyStrip> frenzyStripContainer; // strip 0, the one in the scene
    engine::TemplatePtr frenzyStripTemplate;       // what strips 1.. are made from

    // ---- run-time state ----
    std::vector<engine::Ref<FrenzyStrip>> frenzyStripObjects;
    int UICount = 0;

    void Init(int count);
    // Lights the first `count` strips and darkens the rest.
    void SetEnabledStrips(int count);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
