/*
 * Draws one textured quad from the rectangle's screen corners, without building a mesh.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {

void RawImage::Draw(UIDrawPass& pass, float groupAlpha) {
    Vec2 corners[4];
    rectTransform().GetWorldCorners(corners);
    // Same order as GetWorldCorners (bottom-left, top-left, top-right, bottom-right), so each
    // corner gets its own coordinate.
    const Vec2 uvs[4] = {{uvRect.x, uvRect.y},
                         {uvRect.x, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y}};
    pass.AddQuad(corners, uvs, DrawColor(groupAlpha), texture);
}

} // namespace engine
