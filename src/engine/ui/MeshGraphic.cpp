/*
 * Copies a 3D mesh into flat 2D vertices, dropping z, and reuses that copy for as long as the mesh
 * pointer stays the same.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {

void MeshGraphic::Draw(UIDrawPass& pass, float groupAlpha) {
    if (!mesh) return;
    if (m_builtFrom != mesh.get()) {
        // Flattened once per mesh: the drawing pass takes 2D vertices.
        m_flat.Clear();
        const size_t n = mesh->vertices.size();
        m_flat.vertices.reserve(n);
        // Fringe offsets count only when there is one per vertex; otherwise they are zero, while
        // vertices beyond the colour list turn white.
        const bool hasFringe = mesh->fringe.size() == n;
        for (size_t i = 0; i < n; ++i) {
            const Vec3& v = mesh->vertices[i];
            m_flat.vertices.push_back({{v.x, v.y},
                                       i < mesh->colors.size() ? mesh->colors[i] : Color::white,
                                       hasFringe ? mesh->fringe[i] : Vec2{}});
        }
        m_flat.indices = mesh->triangles;
        m_builtFrom = mesh.get();
    }
    pass.AddMesh(m_flat, rectTransform().localToScreen(), DrawColor(groupAlpha));
}

} // namespace engine
