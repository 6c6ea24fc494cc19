#pragma once
// A procedural picture for an Image: a shape kind drawn into the image's rectangle, with an
// optional outline and a vertical two-colour gradient. Designer data describes these; there
// are no bitmap sprites.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct Sprite {
    enum class Shape : uint8_t {
        Rect,
        RoundedRect,
        Ellipse,
        Circle,
        Ring,
        Triangle,
        Arrow,
        Polygon
    };
    enum class Direction : uint8_t { Up, Down, Left, Right };

    Shape shape = Shape::Rect;
    float cornerRadius = 0;              // RoundedRect, canvas units
    float ringThickness = 0.25f;         // Ring, fraction of the radius
    Direction direction = Direction::Up; // where a Triangle or an Arrow points
    std::vector<Vec2> points;            // Polygon, fractions of the rectangle (0..1)
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0; // canvas units; 0 = no outline
    bool gradient = false;  // vertical blend, multiplied with the image colour
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};
    Vec2 nativeSize{100, 100}; // aspect kept by preserveAspect

    bool operator==(const Sprite&) const = default;
};

} // namespace engine
