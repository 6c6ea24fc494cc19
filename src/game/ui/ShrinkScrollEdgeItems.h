#pragma once
// Shrinks the items of a scrolling list as they near the frame's edges (scale 0 closer than
// half of edgeShrinkProximity, rising linearly to 1 at the full distance) and shows an arrow
// on each side where items have shrunk away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class RectTransform;
} // namespace engine

namespace game {

class ScollShrinkItem;

class ShrinkScrollEdgeItems : public engine::Component {
public:
    enum class Directions { Horizontal = 0, Vertical = 1 };

    // ---- designer fields ----
    Directions direction = Directions::Horizontal;
    engine::Ref<engine::RectTransform> frameRect;     // the visible frame
    engine::Ref<engine::RectTransform> containerRect; // the moving content
    engine::Ref<engine::Animator> leftArrowAnim;      // bool "On"; optional
    engine::Ref<engine::Animator> rightArrowAnim;
    float edgeShrinkProximity = 100; // UI units

    // ---- working state ----
    std::vector<engine::Ref<ScollShrinkItem>> scrollItems;
    engine::Vec2 frameDimensions;
    float leftLimit = 0;
    float rightLimit = 0;
    bool showLeftArrow = false;
    bool showRightArrow = false;

    // Re-reads the limits and the items (run at creation and every time it is shown).
    void Init();
    // The scale of an item at coordinate c along the list, and whether it counts as shrunk
    // away on the left (-1) or right (+1) side (0 otherwise).
    float ScaleAt(float c, int& side) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace game
