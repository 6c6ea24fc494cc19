/*
 * Folds the enabled groups on an object and its ancestors into one alpha or flag, recomputed at
 * each query with nothing cached. The three queries start from a neutral value and share
 * ForEachGroup, which decides how far up the parents count. Alpha is also registered as an
 * animation property under a string name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Panel transitions fade groups in and out.
const bool g_alphaProperty =
    AnimationProperties::Register("CanvasGroup.alpha", [](GameObject& g, float v) {
        if (auto* group = g.GetComponent<CanvasGroup>()) group->alpha = v;
    });

// Calls fn on each enabled group from obj upwards, stopping after one that ignores parents.
template <class F> void ForEachGroup(const GameObject& obj, F&& fn) {
    for (const GameObject* g = &obj; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            fn(*group);
            // Acted on only after the component loop, so other groups on this same object still
            // count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::CombinedAlpha(const GameObject& obj) {
    (void)g_alphaProperty;
    float a = 1;
    // Clamped before multiplying: an alpha of 2 under a parent of 0.5 gives 0.5, not 1.
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

} // namespace engine
