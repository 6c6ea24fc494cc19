#pragma once
// A strip through a list of points, for aiming lines, light edges and debug drawing.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();

    // Points in world space, or in the object's space when useWorldSpace is false.
    bool useWorldSpace = true;
    bool loop = false;
    // Width along the line (t from 0 at the first point to 1 at the last, by length):
    // widthCurve when it has keys, else startWidth to endWidth; times widthMultiplier.
    float startWidth = 0.1f, endWidth = 0.1f;
    Curve widthCurve;
    float widthMultiplier = 1;
    // Colour along the line: colorGradient when it has keys, else startColor to endColor.
    Color startColor = Color::white, endColor = Color::white;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);

    const Mesh* GetGeometry(Mat4& localToWorld) override;

private:
    std::vector<Vec3> m_positions;
    std::vector<float> m_widths;
    std::vector<Color> m_colors;
    Mesh m_mesh;
};

} // namespace engine
