#pragma once
// One tile of the endless background. The tile is centred on its position; backgroundRect
// gives its size (and an offset, normally zero).
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/util/Vec2Int.h"

namespace game {

class BackgroundKit : public engine::Component {
public:
    // ---- designer fields ----
    engine::Rect backgroundRect;

    Vec2Int location; // the tile's cell in the background grid

    // True when the point lies on this tile (min edges included, max edges not, so two
    // neighbouring tiles never both claim a point).
    bool CheckPointInRect(engine::Vec2 position) const;
};

} // namespace game
