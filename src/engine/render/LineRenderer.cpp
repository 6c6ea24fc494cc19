#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Ribbon.h"

namespace engine {

LineRenderer::LineRenderer() {
    m_mesh.MarkDynamic();
}

void LineRenderer::SetPositionCount(int count) {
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
    const size_t n = m_positions.size();
    m_widths.resize(n);
    m_colors.resize(n);
    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += Vec3::Distance(m_positions[i - 1], m_positions[i]);
    const bool curve = widthCurve.length() > 0;
    const bool grad = !colorGradient.colorKeys().empty() || !colorGradient.alphaKeys().empty();
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += Vec3::Distance(m_positions[i - 1], m_positions[i]);
        const float t = total > 0
                            ? run / total
                            : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        m_widths[i] = (curve ? widthCurve.Evaluate(t) : startWidth + (endWidth - startWidth) * t) *
                      widthMultiplier;
        m_colors[i] = grad ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t);
    }
    Ribbon::Build(m_positions, m_widths, m_colors, loop, m_mesh);
    return &m_mesh;
}

} // namespace engine
