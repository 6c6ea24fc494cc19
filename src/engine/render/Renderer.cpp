/*
 * Tracks enabled renderers in an unordered array where each one remembers its own slot, so
 * enabling and disabling take constant time. It also makes per-renderer material copies and
 * answers visibility by comparing build numbers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> list;
    return list;
}
const bool g_registered = StaticReset::Register([] { Renderer::ResetRegistry(); });
} // namespace

Renderer::~Renderer() {
    // A renderer freed without OnDisable (scene teardown of a never-awoken object) must not
    // stay behind in the registry.
    if (m_registryIndex >= 0) OnDisable();
}

void Renderer::ResetRegistry() {
    (void)g_registered;
    for (Renderer* r : Registry())
        r->m_registryIndex = -1;
    Registry().clear();
    s_buildId = 0;
}

void Renderer::OnEnable() {
    if (m_registryIndex >= 0) return;
    auto& reg = Registry();
    m_registryIndex = static_cast<int>(reg.size());
    reg.push_back(this);
}

void Renderer::OnDisable() {
    if (m_registryIndex < 0) return;
    auto& reg = Registry();
    const size_t i = static_cast<size_t>(m_registryIndex);
    // The last entry moves into the freed slot and learns its new index: removing A from [A, B, C]
    // leaves [C, B]. If this renderer is itself last, both writes land on it, so -1 has to be
    // stored after them.
    reg[i] = reg.back();
    reg[i]->m_registryIndex = m_registryIndex;
    reg.pop_back();
    m_registryIndex = -1;
}

const std::vector<Renderer*>& Renderer::Registered() {
    return Registry();
}

std::shared_ptr<Material> Renderer::material() {
    if (!m_instance || sharedMaterial != m_instance) {
        m_instance = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                    : std::make_shared<Material>("Default");
        m_instance->name += " (Instance)";
        // Storing the copy here as well makes the next call find the two equal and return the same
        // copy.
        sharedMaterial = m_instance;
    }
    return m_instance;
}

bool Renderer::isVisible() const {
    // Before the first build both numbers are 0, and equality alone would report the renderer as
    // visible.
    return m_visibleBuild != 0 && m_visibleBuild == s_buildId;
}

Bounds Renderer::bounds() {
    Mat4 m = Mat4::Identity();
    const Mesh* mesh = GetGeometry(m);
    if (!mesh || mesh->vertices.empty()) return Bounds(m.GetPosition(), {});
    return mesh->bounds.Transformed(m);
}

Mat4 Renderer::LocalToWorld(const Transform& t) {
    return Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
}

} // namespace engine
