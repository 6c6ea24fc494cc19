#pragma once
// Draws a list of procedural shapes. The shapes are tessellated into a cached mesh the first
// time they are drawn after a change; call MarkDirty after editing `shapes` in place.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    ShapeRenderer();

    std::vector<Shape> shapes;

    void SetShapes(std::vector<Shape> newShapes);
    void MarkDirty() { m_dirty = true; }
    // The tessellated shapes in the object's local space (rebuilt if dirty).
    const std::shared_ptr<Mesh>& mesh();

    const Mesh* GetGeometry(Mat4& localToWorld) override;

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_dirty = true;
};

} // namespace engine
