#pragma once
// Draws a line through the child points of a container (kit cables, chains, nets).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

class StraightLine : public engine::Component {
public:
    engine::Ref<engine::GameObject> pointContainer; // its own object when unset
    bool autoUpdate = false;
    bool loop = false;
    engine::Vec3 offset{};
    engine::Ref<engine::LineRenderer> lineRenderer; // its own when unset
    std::vector<engine::Vec3> points;

    void OnEnable() override;
    void Update() override;
    // Rebuilds the line from the container's active points.
    void UpdatePosition();

private:
    void Collect(engine::Transform& t);
    std::vector<engine::Transform*> m_nodes; // reused, so a live line does not allocate
};

} // namespace game
