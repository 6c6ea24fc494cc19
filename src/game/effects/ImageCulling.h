#pragma once
// Leaves an image out of drawing while it is fully faded out: the image is enabled exactly
// while its colour's alpha is above WhiteFlash::kVisibleAlpha. Checked after animators have
// written the frame's colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ImageCulling : public engine::Component {
public:
    engine::Ref<engine::Image> img; // found on this object when not set

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game
