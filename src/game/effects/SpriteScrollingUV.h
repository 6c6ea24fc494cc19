#pragma once
// Scrolls the main texture of a sprite's material in the physics step, so the motion keeps
// pace with the world whatever the frame rate. The offset is written as it is, unwrapped:
// designers also drive scrollValue directly with autoScroll off.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace game {

class SpriteScrollingUV : public engine::Component {
public:
    engine::Ref<engine::Renderer> target; // the renderer on this object when not set
    bool autoScroll = false;
    engine::Vec2 scrollValue{0, 0};
    engine::Vec2 scrollRate{0, 0}; // per second
    std::shared_ptr<engine::Material> mat;

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
