/*
 * Switches a character's art between its world meshes and its canvas graphics, depending on
 * whether a Canvas sits above it, and sizes the graphics to the holder.
 */
#include "game/characters/CharacterArtView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CharacterArtView::OnEnable() {
    Refresh();
}

void CharacterArtView::Refresh() {
    const bool inCanvas = gameObject().GetComponentInParent<engine::Canvas>() != nullptr;
    for (auto& w : worldParts)
        if (engine::GameObject* g = w.get()) g->SetActive(!inCanvas);
    // One factor serves all levels, which keeps their relative sizes. A 200 by 100 holder and a 4
    // by 4 box give min(50, 25) * 0.9 = 22.5; a level with scale 0.5 then gets 11.25.
    float fit = 1;
    if (inCanvas) {
        engine::GameObject* holder = gameObject().parent();
        const auto* rect = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && width > 0 && height > 0) {
            constexpr float kMargin = 0.9f;
            const engine::Vec2 size = rect->rect().size();
            fit = std::max(0.0f, std::min(size.x / width, size.y / height) * kMargin);
        }
    }
    for (size_t i = 0; i < uiParts.size(); ++i)
        if (engine::GameObject* g = uiParts[i].get()) {
            g->SetActive(inCanvas);
            const float s = fit * (i < uiScales.size() ? uiScales[i] : 1.0f);
            g->transform().SetLocalScale({s, s, 1});
        }
}

} // namespace game
