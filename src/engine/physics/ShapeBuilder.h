#pragma once
// Physics-internal: turns a collider's local description into Box2D shapes in body space
// (scale and mirroring baked into the vertices; the world transform holds position and
// rotation only). Shapes that collapse under the scale are dropped rather than handed to
// Box2D, which would replace them by a unit box.
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/math/Vector.h"

namespace engine {

enum class PartKind : uint8_t { Polygon, Circle, Edge };

// One convex piece of a collider; each is its own broad-phase proxy.
struct ColliderPart {
    PartKind kind = PartKind::Polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    int proxy = b2_nullNode;
    b2AABB aabb{}; // tight, where the part is now
    b2AABB fat{};  // what the tree holds for it; contains aabb while the proxy stays put

    const b2Shape& shape() const {
        switch (kind) {
        case PartKind::Polygon:
            return polygon;
        case PartKind::Circle:
            return circle;
        case PartKind::Edge:
            return edge;
        }
        return polygon;
    }
};

class ShapeBuilder {
public:
    // Writes into `parts` from index 0, reusing existing entries (and their proxies).
    ShapeBuilder(std::vector<ColliderPart>& parts, Vec2 scale);

    void AddBox(Vec2 center, Vec2 halfSize, float radius);
    void AddCircle(Vec2 center, float radius);
    void AddPolygon(std::span<const Vec2> convexPoints, Vec2 offset, float radius);
    void AddEdge(Vec2 a, Vec2 b, float radius);

    size_t count() const { return used; }

private:
    ColliderPart& Next(PartKind kind);
    b2Vec2 Scaled(Vec2 p) const { return {p.x * scale.x, p.y * scale.y}; }
    float ScaledRadius(float r) const;

    std::vector<ColliderPart>& parts;
    Vec2 scale;
    size_t used = 0;
};

} // namespace engine
