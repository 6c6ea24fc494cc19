/*
 * Queues meshes in one function-local list, stamping each entry with the frame number of its call
 * so that a look at the last entry tells whether the list is stale.
 */
#include "engine/render/Graphics.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
const bool g_registered = StaticReset::Register([] { Graphics::ClearQueue(); });
} // namespace

std::vector<Graphics::QueuedMesh>& Graphics::Queue() {
    static std::vector<QueuedMesh> queue;
    return queue;
}

void Graphics::DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix,
                        std::shared_ptr<const Material> material, int layer) {
    (void)g_registered;
    if (!mesh) return;
    auto& q = Queue();
    const int frame = Time::frameCount();
    // With entries from frame 7 and a call in frame 8, the old ones go first, so the queue never
    // mixes frames.
    if (!q.empty() && q.back().frame != frame) q.clear();
    q.push_back(QueuedMesh{std::move(mesh), matrix, std::move(material), layer, frame});
}

void Graphics::ClearQueue() {
    Queue().clear();
}

} // namespace engine
