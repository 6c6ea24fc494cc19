#pragma once
// Scrolls a raw image's texture rectangle in the physics step (menu backgrounds). With
// autoScroll the step's advance is scrollRate x step; without it, scrollValue is the advance
// per step as set from outside. The rectangle's position keeps only its fraction; its size
// stays what it was at creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class RawImage;
}

namespace game {

class UIScrollingUV : public engine::Component {
public:
    engine::Ref<engine::RawImage> targetImage; // the raw image on this object when not set
    bool autoScroll = false;
    engine::Vec2 scrollValue{0, 0};
    engine::Vec2 scrollRate{0, 0}; // per second
    engine::Rect newUVRect{};
    engine::Vec2 originalSize{1, 1};

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
