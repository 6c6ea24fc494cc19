/*
 * Picks one of four named child pointers from the animator's direction value and slides it back
 * and forth each frame. It runs in LateUpdate and finds the children by name every time, so it
 * needs no set-up call.
 */
#include "game/tutorial/FTUEArrow.h"

#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FTUEArrow::LateUpdate() {
    auto* anim = gameObject().GetComponent<engine::Animator>();
    // The float is rounded to the nearest index. Without an animator the arrow points down; a
    // value outside 0 to 3 hides all four pointers.
    const int dir = anim ? static_cast<int>(std::lround(anim->GetFloat(kDirection))) : 1;
    // Index by the Direction value: 0 up, 1 down, 2 right, 3 left.
    static constexpr std::array<const char*, 4> kNames{"Up", "Down", "Right", "Left"};
    static constexpr std::array<engine::Vec2, 4> kToward{engine::Vec2{0, 1}, engine::Vec2{0, -1},
                                                         engine::Vec2{1, 0}, engine::Vec2{-1, 0}};
    // Unscaled time keeps the arrow moving while the game's time scale is zero.
    m_t += engine::Time::unscaledDeltaTime();
    engine::Transform& tr = gameObject().transform();
    for (int i = 0; i < tr.childCount(); ++i) {
        engine::GameObject& child = tr.GetChild(i)->gameObject();
        for (size_t k = 0; k < kNames.size(); ++k) {
            if (child.name != kNames[k]) continue;
            const bool on = static_cast<int>(k) == dir;
            if (child.activeSelf() != on) child.SetActive(on);
            if (on)
                if (auto* rt = child.GetComponent<engine::RectTransform>()) {
                    // The sine is shifted to run from 0 to bobDistance, never backwards: at sine 0
                    // a distance of 24 gives 12.
                    const float s = 0.5f * (1 + std::sin(m_t * bobSpeed)) * bobDistance;
                    rt->SetAnchoredPosition(kToward[k] * s);
                }
        }
    }
    m_shown = dir;
}

} // namespace game
