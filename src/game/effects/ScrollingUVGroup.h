#pragma once
// Scrolls one texture shared by several renderers: the first renderer's material is copied
// once and that copy is given to every renderer of the group, so they all move in step.
// The offset wraps like ScrollingUVs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace game {

class ScrollingUVGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    std::string uvName = "_MainTex";
    engine::Vec2 speed{0, 0};
    engine::Vec2 offset{0, 0};
    std::shared_ptr<engine::Material> thisMaterial;

    void Awake() override;
    void Update() override;
};

} // namespace game
