#include "game/creatures/StraightLine.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

void StraightLine::OnEnable() {
    UpdatePosition();
}

void StraightLine::Update() {
    if (autoUpdate) UpdatePosition();
}

// Own active flags down from the container: while the line's object is being switched on, its
// children's hierarchy flags are not updated yet.
void StraightLine::Collect(engine::Transform& t) {
    for (engine::Transform* k : t.children()) {
        if (!k->gameObject().activeSelf()) continue;
        m_nodes.push_back(k);
        Collect(*k);
    }
}

void StraightLine::UpdatePosition() {
    if (!pointContainer) pointContainer = &gameObject();
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();

    m_nodes.clear();
    m_nodes.push_back(&pointContainer->transform());
    Collect(pointContainer->transform());

    // The container itself is not a point; a loop closes back on the first point.
    const size_t pointCount = m_nodes.size() - 1;
    const size_t n = pointCount == 0 ? 0 : pointCount + (loop ? 1 : 0);
    points.resize(n);
    for (size_t i = 0; i < pointCount; ++i)
        points[i] = m_nodes[i + 1]->position() + offset;
    if (loop && pointCount > 0) points[n - 1] = points[0];

    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(static_cast<int>(n));
    lineRenderer->SetPositions(points);
}

} // namespace game
