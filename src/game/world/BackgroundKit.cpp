/*
 * Tests whether a world point lies on a centred tile.
 */
#include "game/world/BackgroundKit.h"

#include "engine/core/Transform.h"

namespace game {

bool BackgroundKit::CheckPointInRect(engine::Vec2 position) const {
    const engine::Vec3 p = transform().position();
    // Shifts the tile's centre to half its size: for width 10 at x 20, point 15 becomes 0 and
    // point 25 becomes 10.
    const engine::Vec2 local{position.x - p.x + backgroundRect.width * 0.5f,
                             position.y - p.y + backgroundRect.height * 0.5f};
    return backgroundRect.Contains(local);
}

} // namespace game
