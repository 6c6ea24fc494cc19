#pragma once
// A fading ribbon behind a moving object. While emitting, the object's world position is
// recorded as a new point whenever it has moved minVertexDistance from the last one; points
// older than `time` seconds (game time) drop off the tail. The ribbon runs from the object
// (t = 0) back to the oldest point (t = 1) by length.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 1; // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;
    // Width: widthCurve when it has keys, else startWidth to endWidth; times widthMultiplier.
    float startWidth = 0.2f, endWidth = 0;
    Curve widthCurve;
    float widthMultiplier = 1;
    // Colour: colorGradient when it has keys, else startColor to endColor.
    Color startColor = Color::white, endColor = Color::white.WithAlpha(0);
    Gradient colorGradient;

    // Drops every recorded point (a pooled object moved elsewhere must not draw a streak).
    void Clear();
    // Recorded points, oldest first (the object's live position is not among them).
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vec3 GetPosition(int index) const;

    void LateUpdate() override;
    const Mesh* GetGeometry(Mat4& localToWorld) override;

private:
    struct Point {
        Vec3 position;
        float born;
    };
    void Expire(float now);

    std::vector<Point> m_points;
    std::vector<Vec3> m_path;
    std::vector<float> m_widths;
    std::vector<Color> m_colors;
    Mesh m_mesh;
};

} // namespace engine
