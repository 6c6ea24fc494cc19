/*
 * Shows either the world mesh or the canvas graphic of a model, depending on whether a Canvas sits
 * above it, and works out the graphic's scale.
 */
#include "game/characters/CharacterModelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CharacterModelView::OnEnable() {
    Refresh();
}

void CharacterModelView::Refresh() {
    const bool inCanvas = gameObject().GetComponentInParent<engine::Canvas>() != nullptr;
    if (engine::GameObject* w = worldModel.get()) w->SetActive(!inCanvas);
    engine::GameObject* u = uiModel.get();
    if (!u) return;
    u->SetActive(inCanvas);
    if (!inCanvas) return;
    float s = uiScale;
    const engine::Vec3 own = transform().localScale();
    // The tolerance absorbs rounding in a scale meant to be 1. Any other scale counts as chosen by
    // the placer, so uiScale is kept.
    const bool placedAtOne = std::fabs(own.x - 1) < 1e-4f && std::fabs(own.y - 1) < 1e-4f;
    engine::GameObject* holder = gameObject().parent();
    const auto* rect = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
    if (placedAtOne && rect && width > 0 && height > 0) {
        constexpr float kMargin = 0.9f; // a little room inside the holder
        const engine::Vec2 size = rect->rect().size();
        // The smaller ratio keeps the whole model inside: a 90 by 60 holder and a 3 by 3 box give
        // 20 * 0.9 = 18.
        s = std::max(0.0f, std::min(size.x / width, size.y / height) * kMargin);
    }
    u->transform().SetLocalScale({s, s, 1});
}

} // namespace game
