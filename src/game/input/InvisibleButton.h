#pragma once
// Fires its button when the player taps anywhere not covered by interface elements. Its own
// image is switched off at start, so the element is invisible and not hit by ray casts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

class InvisibleButton : public engine::Component {
public:
    engine::Ref<engine::Button> button; // on the same element, found at start
    engine::Ref<engine::Image> image;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::RaycastResult> m_hits; // reused every frame
};

} // namespace game
