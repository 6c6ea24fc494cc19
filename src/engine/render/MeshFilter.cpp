/*
 * Gives a filter its own editable mesh on first access, and again after sharedMesh is pointed
 * elsewhere.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!m_instance || sharedMesh != m_instance) {
        m_instance = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        sharedMesh = m_instance;
    }
    return m_instance;
}

} // namespace engine
