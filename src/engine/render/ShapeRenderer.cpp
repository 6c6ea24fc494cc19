/*
 * Rebuilds the shape mesh only when it is marked dirty, always into the same Mesh object, so a
 * pointer handed out earlier shows the new shapes.
 */
#include "engine/render/ShapeRenderer.h"

namespace engine {

ShapeRenderer::ShapeRenderer() : m_mesh(std::make_shared<Mesh>("Shapes")) {}

void ShapeRenderer::SetShapes(std::vector<Shape> newShapes) {
    shapes = std::move(newShapes);
    m_dirty = true;
}

const std::shared_ptr<Mesh>& ShapeRenderer::mesh() {
    if (m_dirty) {
        TessellateShapes(shapes, *m_mesh);
        m_dirty = false;
    }
    return m_mesh;
}

const Mesh* ShapeRenderer::GetGeometry(Mat4& localToWorld) {
    localToWorld = LocalToWorld(transform());
    return mesh().get();
}

} // namespace engine
