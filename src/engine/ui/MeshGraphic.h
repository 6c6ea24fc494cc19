#pragma once
// A run-time mesh drawn as part of a canvas: its vertices are local units around the
// RectTransform's pivot (scaled by the transforms above it), its vertex colours multiplied
// by the graphic's colour. Lets world art (built as meshes) appear inside the interface.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ShapeTessellator.h"

namespace engine {

class Mesh;

class MeshGraphic : public Graphic {
public:
    std::shared_ptr<const Mesh> mesh;

    MeshGraphic() { raycastTarget = false; }
    void Draw(UIDrawPass& pass, float groupAlpha) override;

private:
    const Mesh* m_builtFrom = nullptr;
    ShapeTessellator::Mesh m_flat;
};

} // namespace engine
