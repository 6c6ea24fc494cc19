/*
 * Scales list items by their distance from the frame's edges and drives the two arrow animators.
 * Init caches the frame's limits and the item list, and Update then places each item in frame
 * coordinates, asks ScaleAt for its scale and side, and applies both. Items or frame sizes that
 * change while the list is shown are picked up only by another Init.
 */
#include "game/ui/ShrinkScrollEdgeItems.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScollShrinkItem.h"

namespace game {
namespace {
// An item this small counts as shrunk away, and that side's arrow shows.
constexpr float kArrowScale = 0.1f;
} // namespace

void ShrinkScrollEdgeItems::Awake() {
    Init();
}

void ShrinkScrollEdgeItems::OnEnable() {
    Init();
}

void ShrinkScrollEdgeItems::Init() {
    leftLimit = 0;
    if (frameRect.alive()) {
        const engine::Rect r = frameRect->rect();
        frameDimensions = {r.width, r.height};
        rightLimit = direction == Directions::Vertical ? r.height : r.width;
    }
    // Init runs from both Awake and OnEnable, so the list is emptied first to keep items from
    // being entered twice.
    scrollItems.clear();
    if (containerRect.alive()) {
        std::vector<ScollShrinkItem*> found;
        containerRect->gameObject().GetComponentsInChildren<ScollShrinkItem>(found, true);
        scrollItems.reserve(found.size());
        for (ScollShrinkItem* item : found)
            scrollItems.emplace_back(item);
    }
}

// With leftLimit 0 and edgeShrinkProximity 100, c = 75 gives u = 0.75 and scale 0.5, while c = 50
// or less gives scale 0 and side -1. The left edge is tested first, so it wins where both zones
// overlap.
float ShrinkScrollEdgeItems::ScaleAt(float c, int& side) const {
    side = 0;
    float scale = 1;
    if (c < leftLimit + edgeShrinkProximity) {
        const float u = (c - leftLimit) / edgeShrinkProximity;
        scale = 1 - engine::Mathf::Clamp01(std::abs(2 - 2 * u));
        if (scale <= kArrowScale) side = -1;
    } else if (c > rightLimit - edgeShrinkProximity) {
        const float u = (rightLimit - c) / edgeShrinkProximity;
        scale = 1 - engine::Mathf::Clamp01(std::abs(2 - 2 * u));
        if (scale <= kArrowScale) side = 1;
    }
    return scale;
}

void ShrinkScrollEdgeItems::Update() {
    showLeftArrow = false;
    showRightArrow = false;
    if (frameRect.alive() && containerRect.alive()) {
        // Adding an item's local position to this offset gives its place relative to the frame: a
        // container at x -150, a frame at 0 and an item at 200 give 50.
        const engine::Vec3 base =
            containerRect->transform().localPosition() - frameRect->transform().localPosition();
        const bool vertical = direction == Directions::Vertical;
        for (const auto& item : scrollItems) {
            ScollShrinkItem* it = item.get();
            if (!it) continue;
            const engine::Vec3 local = it->itemTransform.alive()
                                           ? it->itemTransform->transform().localPosition()
                                           : it->transform().localPosition();
            const engine::Vec3 p = base + local;
            int side = 0;
            const float scale = ScaleAt(vertical ? p.y : p.x, side);
            // One shrunken item is enough to show an arrow; the flags were cleared at the start of
            // this frame, so an arrow goes out once no item asks for it.
            if (side < 0) showLeftArrow = true;
            if (side > 0) showRightArrow = true;
            it->SetScale(scale);
        }
    }
    if (leftArrowAnim.alive()) leftArrowAnim->SetBool("On", showLeftArrow);
    if (rightArrowAnim.alive()) rightArrowAnim->SetBool("On", showRightArrow);
}

} // namespace game
