/*
 * Tests a point and another rectangle against ordered edges, so negative widths and heights also
 * work.
 */
#include "engine/math/Rect.h"

namespace engine {

bool Rect::Contains(Vec2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
}

bool Rect::Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

} // namespace engine
