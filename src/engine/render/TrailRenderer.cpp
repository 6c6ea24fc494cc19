/*
 * Records the positions a moving object passes through and turns them into a ribbon mesh.
 * LateUpdate expires old points and adds new ones; GetGeometry only reads them and rebuilds the
 * mesh on each call. Points are stored oldest first, but the path handed to Ribbon runs newest
 * first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Ribbon.h"

namespace engine {

namespace {
constexpr size_t kInitialPoints = 64;
} // namespace

TrailRenderer::TrailRenderer() {
    m_mesh.MarkDynamic();
    m_points.reserve(kInitialPoints);
    // The extra slot is for the live head that GetGeometry puts before the recorded points.
    m_path.reserve(kInitialPoints + 1);
    m_widths.reserve(kInitialPoints + 1);
    m_colors.reserve(kInitialPoints + 1);
}

void TrailRenderer::Clear() {
    m_points.clear();
    m_mesh.Clear();
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_points[static_cast<size_t>(index)].position;
}

void TrailRenderer::Expire(float now) {
    // Points are in birth order, so the expired ones are a prefix.
    size_t dead = 0;
    // With time = 1, a point born at 5.0 goes once now reaches 6.0.
    while (dead < m_points.size() && now - m_points[dead].born >= time)
        ++dead;
    if (dead > 0)
        m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(dead));
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    Expire(now);
    // Expiry has already run, so a trail that stops emitting still fades out.
    if (!emitting) return;
    const Vec3 pos = transform().position();
    // The empty test must come first, as back() needs an element. A negative distance counts as 0,
    // which records a point on every update.
    if (m_points.empty() ||
        Vec3::Distance(m_points.back().position, pos) >= std::max(minVertexDistance, 0.0f))
        m_points.push_back({pos, now});
}

const Mesh* TrailRenderer::GetGeometry(Mat4& localToWorld) {
    // The points are already in world space.
    localToWorld = Mat4::Identity();
    // Newest first: the head follows the object itself while it emits.
    m_path.clear();
    if (emitting) {
        const Vec3 head = transform().position();
        if (m_points.empty() || Vec3::Distance(m_points.back().position, head) > 1e-6f)
            m_path.push_back(head);
    }
    for (size_t i = m_points.size(); i-- > 0;)
        m_path.push_back(m_points[i].position);
    const size_t n = m_path.size();
    // One point spans no ribbon; clearing removes the one built earlier.
    if (n < 2) {
        m_mesh.Clear();
        return &m_mesh;
    }
    Ribbon::Shade(
        m_path,
        {startWidth, endWidth, widthCurve, widthMultiplier, startColor, endColor, colorGradient},
        m_widths, m_colors);
    Ribbon::Build(m_path, m_widths, m_colors, false, m_mesh);
    return &m_mesh;
}

} // namespace engine
