/*
 * Turns a list of points into a ribbon mesh on each GetGeometry call: Ribbon::Shade fills the
 * widths and colours, then Ribbon::Build makes the strip from them. The position setters only edit
 * the points, so a change reaches the mesh at the next GetGeometry.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Ribbon.h"

namespace engine {

LineRenderer::LineRenderer() {
    m_mesh.MarkDynamic();
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end and growing keeps the
    // existing ones.
    m_positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " outside 0.." +
                     std::to_string(positionCount() - 1));
        return;
    }
    m_positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    m_positions.assign(positions.begin(), positions.end());
}

const Mesh* LineRenderer::GetGeometry(Mat4& localToWorld) {
    localToWorld = useWorldSpace ? Mat4::Identity() : LocalToWorld(transform());
    Ribbon::Shade(
        m_positions,
        {startWidth, endWidth, widthCurve, widthMultiplier, startColor, endColor, colorGradient},
        m_widths, m_colors);
    Ribbon::Build(m_positions, m_widths, m_colors, loop, m_mesh);
    // The pointer is to the member mesh, which the next call rebuilds in place.
    return &m_mesh;
}

} // namespace engine
