/*
 * Walks the canvases and lets each graphic with some opacity hand its shapes and text back to this
 * pass, which turns them into draw-list triangles in top-left pixel coordinates. BuildCanvases
 * sets the output list and screen height for the length of the walk; outside it the Add methods do
 * nothing. Meshes and quads share one vertex buffer, refilled on each call.
 */
#include "engine/ui/UIDrawPass.h"

#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"

namespace engine {

DrawVertex UIDrawPass::Vertex(Vec2 px, Color c) {
    const Color32 c32 = c.ToColor32();
    DrawVertex v;
    v.x = px.x;
    v.y = px.y;
    v.r = c32.r;
    v.g = c32.g;
    v.b = c32.b;
    v.a = c32.a;
    return v;
}

void UIDrawPass::Build(DrawList& out) {
    BuildCanvases(out);
    GUI::AppendTo(out);
}

void UIDrawPass::BuildCanvases(DrawList& out) {
    m_out = &out;
    m_screenHeight = static_cast<float>(Screen::height());
    m_walker.Walk(
        [&](Graphic& g, const CanvasTreeWalker::State& s) {
            if (s.alpha > 0) g.Draw(*this, s.alpha);
        },
        [&](const CanvasTreeWalker::State& s) {
            // Flipping turns the upper edge into the smaller y: on a 1080 high screen a clip from
            // y 100 to 300 starts at 780.
            if (s.clipped)
                out.PushClip(s.clip.xMin(), FlipY(s.clip.yMax()), s.clip.width, s.clip.height);
            else
                out.PopClip();
        });
    // The list belongs to the caller, so the pointer must not outlive the walk.
    m_out = nullptr;
}

void UIDrawPass::AddMesh(const ShapeTessellator::Mesh& mesh, const RectTransform::Matrix& m,
                         Color color) {
    // A clear graphic (an invisible touch area) would only cost blending.
    if (!m_out || mesh.indices.empty() || !(color.a > 0)) return;
    m_vertices.clear();
    for (const auto& v : mesh.vertices) {
        Vec2 p = m.Apply(v.p);
        if (v.fringe.x != 0 || v.fringe.y != 0) {
            // Anti-aliasing fringes are a pixel wide on screen whatever the scale.
            const Vec2 dir{m.a * v.fringe.x + m.c * v.fringe.y,
                           m.b * v.fringe.x + m.d * v.fringe.y};
            p += Tessellator::FringeOffset(dir, v.fringe);
        }
        // Flipped last, because the matrix and the fringe offset both work with y pointing up.
        p.y = FlipY(p.y);
        m_vertices.push_back(Vertex(p, v.c * color));
    }
    m_out->AddTriangles(m_vertices.data(), m_vertices.size(), mesh.indices.data(),
                        mesh.indices.size());
}

void UIDrawPass::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, int texture) {
    if (!m_out || !(color.a > 0)) return;
    m_vertices.clear();
    for (int i = 0; i < 4; ++i) {
        DrawVertex v = Vertex({corners[i].x, FlipY(corners[i].y)}, color);
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        m_vertices.push_back(v);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the quad.
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    m_out->AddTriangles(m_vertices.data(), 4, kQuad, 6, texture);
}

void UIDrawPass::AddText(const DrawText& style, std::string_view text) {
    if (m_out) m_out->AddText(style, text);
}

} // namespace engine
