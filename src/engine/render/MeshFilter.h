#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // This filter's own mesh: a copy of the shared one (or a new empty mesh) made on first
    // access, so editing it leaves other filters that share the original alone.
    std::shared_ptr<Mesh> mesh();

private:
    std::shared_ptr<Mesh> m_instance;
};

} // namespace engine
