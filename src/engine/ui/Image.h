#pragma once
// Draws a procedural sprite (a plain rectangle without one) into its rectangle, optionally
// keeping the sprite's aspect, and optionally only a filled part of it: a horizontal or
// vertical bar, or a radial wedge around a corner (90), an edge midpoint (180) or the centre
// (360). Radial angles are measured in the rectangle's own unit square, so half a Radial90
// fill always ends on the diagonal.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShapeTessellator.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    // Shared, immutable picture; replace the pointer to change it.
    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1; // used by Filled; clamped to 0..1
    int fillOrigin = 0;
    bool fillClockwise = true; // radial fills
    bool preserveAspect = false;

    // The rectangle the sprite is drawn into, local units (aspect applied).
    Rect DrawRect() const;
    // This frame's geometry in local units (rebuilt only when an input changed).
    const ShapeTessellator::Mesh& mesh();

    void Draw(UIDrawPass& pass, float groupAlpha) override;

private:
    struct Key {
        const Sprite* sprite = nullptr;
        Rect rect;
        float pixelsPerUnit = 0;
        bool SameShape(const Key& o) const {
            return sprite == o.sprite && rect == o.rect && pixelsPerUnit == o.pixelsPerUnit;
        }
        Type type = Type::Simple;
        FillMethod method = FillMethod::Radial360;
        float amount = 1;
        int origin = 0;
        bool clockwise = true;
        bool operator==(const Key&) const = default;
    };
    void Rebuild(const Key& k);

    Key m_key;
    bool m_built = false;
    ShapeTessellator::Mesh m_full;
    ShapeTessellator::Mesh m_mesh;
};

} // namespace engine
