#pragma once
// Geometry built at run time: positions, optional per-vertex colours and uvs, and a
// triangle list. Held by std::shared_ptr so filters, faders and one-frame draws can share it.
// Colours and uvs are optional: when their count differs from the vertex count the drawing
// code uses white and (0, 0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform = Mat4::Identity();
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    // Optional anti-aliasing fringe per vertex (see Tessellator::Vertex): moved on screen by
    // this vector's length in pixels, in its direction mapped to the screen. Empty: none.
    std::vector<Vec2> fringe;
    // A copy with fewer segments on its round outlines, drawn instead of this one wherever a
    // unit of the mesh covers at most `coarserPixelsPerUnit` pixels (it may have a coarser one
    // in turn). Shape meshes come with these; null for the rest.
    std::shared_ptr<const Mesh> coarser;
    float coarserPixelsPerUnit = 0;
    // Local box around the vertices; kept up to date by RecalculateBounds (the drawing
    // code trusts it for culling, so call it after moving vertices).
    Bounds bounds{};

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Empties the geometry but keeps the buffers' capacity for the next rebuild.
    void Clear();
    void RecalculateBounds();
    // A hint that the mesh is rewritten often; buffers are kept across Clear either way.
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }

    // Replaces this mesh with the given meshes, each placed by its transform. Colours, uvs
    // and fringes are kept when every source has them, filled with white / zero when only
    // some do.
    // Triangles whose indices leave their source mesh are dropped with a warning.
    void CombineMeshes(const std::vector<CombineInstance>& instances);

    // True when every index lies inside the vertex list and the count is a multiple of 3.
    bool HasValidTriangles() const;

    // Set once the drawing code has warned about bad indices, so a frame loop logs once.
    mutable bool warnedInvalid = false;

private:
    bool m_dynamic = false;
};

} // namespace engine
