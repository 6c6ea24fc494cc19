#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::GetGeometry(Mat4& localToWorld) {
    // The filter may be added after the renderer; look again until one is found.
    if (!m_filter.alive()) m_filter = gameObject().GetComponent<MeshFilter>();
    MeshFilter* f = m_filter.get();
    if (!f || !f->sharedMesh) return nullptr;
    localToWorld = LocalToWorld(transform());
    return f->sharedMesh.get();
}

} // namespace engine
