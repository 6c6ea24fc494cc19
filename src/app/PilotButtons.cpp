/*
 * Finds buttons for the pilots and hands out only those on show, keeping the navigation bar's
 * buttons between calls to avoid searching the scene each time.
 */
#include "app/PilotButtons.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/UIMainNavButton.h"

namespace app {

engine::Button* Shown(engine::Button* b) {
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
}

engine::Button* NavButton(game::PanelID target) {
    const auto slot = static_cast<std::size_t>(target);
    static std::array<engine::Ref<game::UIMainNavButton>, game::kPanelIDCount> kept;
    // The slot is the enum's value, so one outside the table is refused before it can index it.
    if (slot >= kept.size()) return nullptr;
    game::UIMainNavButton* nav = kept[slot].get();
    // A kept button also counts as stale when its target has changed.
    if (!nav || nav->targetPanelID != target) {
        nav = nullptr;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        static std::vector<game::UIMainNavButton*> found;
        found.clear();
        scene->FindObjectsOfType(found);
        for (game::UIMainNavButton* n : found)
            if (n->targetPanelID == target) {
                nav = n;
                break;
            }
        // A failed search stores null, so the next call searches again.
        kept[slot] = nav;
        if (!nav) return nullptr;
    }
    return Shown(nav->gameObject().GetComponent<engine::Button>());
}

} // namespace app
