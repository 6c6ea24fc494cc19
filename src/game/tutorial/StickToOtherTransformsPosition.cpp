/*
 * Lays the component's rectangle over a target elsewhere in the interface by going through screen
 * space, so the two need not share a parent. SetTarget places it at once and LateUpdate repeats
 * that.
 */
#include "game/tutorial/StickToOtherTransformsPosition.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void StickToOtherTransformsPosition::SetTarget(engine::RectTransform* t, engine::Vec3 _offset) {
    target = t;
    offset = _offset;
    Place();
}

void StickToOtherTransformsPosition::Place() {
    engine::RectTransform* t = target.get();
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    // Without a target it stays where it last was.
    if (!t || !own) return;
    engine::RectTransform* parent = own->parentRect();
    if (!parent) return;
    const engine::Rect bounds = t->ScreenBounds();
    engine::Vec2 local;
    if (!parent->ScreenToLocal(bounds.center(), local)) return;
    const float scale = parent->ScreenScale();
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    // Screen size becomes local size: 200 wide at scale 2 gives 100.
    if (matchSize && scale > 0) own->SetSizeDelta({bounds.width / scale, bounds.height / scale});
    const engine::Vec2 centre = parent->rect().center();
    own->SetAnchoredPosition(
        {local.x - centre.x + offset.x * unitSize, local.y - centre.y + offset.y * unitSize});
}

} // namespace game
