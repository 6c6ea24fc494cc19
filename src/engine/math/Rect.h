#pragma once
// Axis-aligned rectangle given by its lower-left corner and size (y grows upwards).
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size_)
        : x(position.x), y(position.y), width(size_.x), height(size_.y) {}

    // Built from two corners; the corners may come in any order.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect MinMaxRect(Vec2 min, Vec2 max) {
        return MinMaxRect(min.x, min.y, max.x, max.y);
    }

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vec2 min() const { return {xMin(), yMin()}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Keeps the size and moves the rectangle.
    constexpr void SetCenter(Vec2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    constexpr void SetPosition(Vec2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(Vec2 s) {
        width = s.x;
        height = s.y;
    }

    // Min edges belong to the rectangle, max edges do not, so tiled rectangles never both
    // claim a point on their shared edge.
    bool Contains(Vec2 p) const;
    // Strict: rectangles that only touch along an edge or at a corner do not overlap.
    bool Overlaps(const Rect& other) const;

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
