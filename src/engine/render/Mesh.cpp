/*
 * Keeps a mesh's bounds in step with its vertices, checks its indices and merges several placed
 * meshes into one. In a merge, colors, uv and fringe are optional: each counts as present only
 * when its length equals that of vertices. CombineMeshes measures its inputs in a first pass,
 * copies them into locals in a second, and only then replaces this mesh's contents.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Tessellator.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    fringe.clear();
    coarser.reset();
    coarserPixelsPerUnit = 0;
    bounds = {};
    warnedInvalid = false;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the box: x values 5
    // and 8 give 5 to 8, not 0 to 8.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds = Bounds::MinMax(lo, hi);
}

// An empty index list passes, since it has no partial triangle and no index out of range.
bool Mesh::HasValidTriangles() const {
    if (triangles.size() % 3 != 0) return false;
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return false;
    return true;
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances) {
    bool anyColors = false, anyUv = false, anyFringe = false;
    size_t vcount = 0, icount = 0;
    for (const auto& ci : instances) {
        if (!ci.mesh) continue;
        vcount += ci.mesh->vertices.size();
        icount += ci.mesh->triangles.size();
        // The emptiness test matters because a mesh without vertices has 0 colours for 0 vertices,
        // which would match and switch the array on for the whole result.
        anyColors |=
            !ci.mesh->vertices.empty() && ci.mesh->colors.size() == ci.mesh->vertices.size();
        anyUv |= !ci.mesh->vertices.empty() && ci.mesh->uv.size() == ci.mesh->vertices.size();
        anyFringe |=
            !ci.mesh->vertices.empty() && ci.mesh->fringe.size() == ci.mesh->vertices.size();
    }
    // Build into locals first: a mesh may be combined from a list that contains itself.
    std::vector<Vec3> verts;
    std::vector<Color> cols;
    std::vector<Vec2> uvs, fringes;
    std::vector<uint32_t> tris;
    verts.reserve(vcount);
    tris.reserve(icount);
    if (anyColors) cols.reserve(vcount);
    if (anyUv) uvs.reserve(vcount);
    if (anyFringe) fringes.reserve(vcount);
    bool dropped = false;
    for (const auto& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        // Indices count from the start of their own mesh, so they are shifted by the vertices
        // already written: after a mesh of 4 vertices, index 2 of the next becomes 6.
        const uint32_t base = static_cast<uint32_t>(verts.size());
        for (const Vec3& v : m.vertices)
            verts.push_back(ci.transform.MultiplyPoint3x4(v));
        const bool hasC = m.colors.size() == m.vertices.size();
        const bool hasUv = m.uv.size() == m.vertices.size();
        // Once one input has colours, every mesh adds one per vertex, white where it has none;
        // otherwise later colours would slip onto the wrong vertices.
        if (anyColors)
            for (size_t i = 0; i < m.vertices.size(); ++i)
                cols.push_back(hasC ? m.colors[i] : Color::white);
        if (anyUv)
            for (size_t i = 0; i < m.vertices.size(); ++i)
                uvs.push_back(hasUv ? m.uv[i] : Vec2{});
        if (anyFringe) {
            // The direction turns with the placement; the length stays in pixels.
            const bool hasF = m.fringe.size() == m.vertices.size();
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                const Vec2 f = hasF ? m.fringe[i] : Vec2{};
                const Vec3 d = ci.transform.MultiplyVector({f.x, f.y, 0});
                fringes.push_back(Tessellator::FringeOffset({d.x, d.y}, f));
            }
        }
        // Trailing indices that form no full triangle are left out: 8 indices give n = 6, and the
        // mismatch sets dropped after the loop.
        const size_t n = m.triangles.size() - m.triangles.size() % 3;
        for (size_t t = 0; t < n; t += 3) {
            const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            // Tested before base is added, because a shifted bad index could land on a vertex of
            // another mesh and go unnoticed.
            if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) {
                dropped = true;
                continue;
            }
            tris.push_back(base + a);
            tris.push_back(base + b);
            tris.push_back(base + c);
        }
        dropped |= n != m.triangles.size();
    }
    if (dropped) Log::Warning("CombineMeshes: dropped triangles with indices outside their mesh");
    vertices = std::move(verts);
    colors = std::move(cols);
    uv = std::move(uvs);
    fringe = std::move(fringes);
    coarser.reset();
    triangles = std::move(tris);
    warnedInvalid = false;
    // Has to follow the move into vertices, which it reads.
    RecalculateBounds();
}

} // namespace engine
