#pragma once
// Turns the interface into draw-list commands: every enabled root canvas in sorting order,
// each walked in hierarchy order (later siblings on top), canvas-group opacity applied and
// rectangle masks turned into scissor rectangles; then the frame's debug labels on top.
// The draw list is in pixels with the origin top-left, so y is flipped here.
//
// Keep one pass object alive and reuse it: its buffers stay allocated between frames.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasTreeWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeTessellator.h"

namespace engine {

class UIDrawPass {
public:
    // Canvases, then GUI labels.
    void Build(DrawList& out);
    void BuildCanvases(DrawList& out);

    // For graphics while drawing. Positions are in the graphic's local rectangle units.
    void AddMesh(const ShapeTessellator::Mesh& mesh, const RectTransform::Matrix& localToScreen,
                 Color color);
    // A textured quad: corners bottom-left, top-left, top-right, bottom-right in screen
    // pixels (origin bottom-left) with their texture coordinates.
    void AddQuad(const Vec2 screenCorners[4], const Vec2 uvs[4], Color color, int texture);
    // Copies the text into a buffer the draw list keeps between frames.
    void AddText(const DrawText& style, std::string_view text);
    // Screen y (origin bottom-left) to draw-list y (origin top-left).
    float FlipY(float y) const { return m_screenHeight - y; }

private:
    static DrawVertex Vertex(Vec2 px, Color c);
    CanvasTreeWalker m_walker;
    std::vector<DrawVertex> m_vertices;
    DrawList* m_out = nullptr;
    float m_screenHeight = 0;
};

} // namespace engine
