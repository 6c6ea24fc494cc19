#pragma once
// Draws a backend texture (by id; 0 = none, a plain colour quad) stretched over its
// rectangle, showing the part of the texture given by uvRect (fractions; v grows upwards).
// Moving uvRect scrolls a repeating texture.
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    int texture = 0;
    Rect uvRect{0, 0, 1, 1};

    void Draw(UIDrawPass& pass, float groupAlpha) override;
};

} // namespace engine
