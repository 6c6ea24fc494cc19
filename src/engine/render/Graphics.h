#pragma once
// Meshes drawn for one frame only, without an object: the frame built after the call draws
// them like renderers on the given layer. Draws from an earlier frame are dropped when the
// next frame queues its first one, so a run that never builds frames (headless) stays bounded.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Graphics {
public:
    struct QueuedMesh {
        std::shared_ptr<const Mesh> mesh;
        Mat4 matrix = Mat4::Identity();
        std::shared_ptr<const Material> material;
        int layer = 0;
        int frame = 0; // Time::frameCount() when queued
    };

    // The mesh and material are kept alive until the frame is built. A null mesh is ignored.
    static void DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix,
                         std::shared_ptr<const Material> material, int layer);
    // Everything queued; the render system draws the entries of the current frame.
    static const std::vector<QueuedMesh>& Queued() { return Queue(); }
    // Called by the render system once a frame is built; keeps the buffer's capacity.
    static void ClearQueue();

private:
    static std::vector<QueuedMesh>& Queue();
};

} // namespace engine
