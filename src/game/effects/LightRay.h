#pragma once
// One light shaft: a quad hanging from the object along rayDirection, bright (startCol) at
// its top edge and fading to endCol at the far end. The mesh is built once at start on a
// child object of the ray's layer, so the ray object itself can be moved and copied freely.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace game {

class LightRay : public engine::Component {
public:
    float rayHeight = 10;
    engine::Vec3 rayDirection{0, -1, 0};
    float rayWidth = 1;
    engine::Color startCol{1, 1, 1, 0.25f};
    engine::Color endCol{1, 1, 1, 0};
    std::shared_ptr<engine::Material> lightShaftMat;
    bool instancedMat = false; // draw with a private copy of lightShaftMat

    // The designer settings of another ray (what a copy of it starts with).
    void CopySettingsFrom(const LightRay& other);

    // Built at start; null before.
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_mesh; }
    engine::MeshRenderer* meshRenderer() const { return m_renderer.get(); }

    void Start() override;

private:
    std::shared_ptr<engine::Mesh> m_mesh;
    engine::Ref<engine::MeshRenderer> m_renderer;
};

} // namespace game
