/*
 * Sums waves into a row of points and turns that row into a water body, a surface strip, an
 * optional sky band and an edge collider. Awake creates the child objects, sizes the buffers and
 * writes the index lists. After that, Update asks VisibleRange for the points near the view,
 * GenerateHeightField fills waveX and waveY for them and records the span, and UpdateVertices
 * packs that span into the meshes. The vertex step must come last, since it reads those arrays and
 * the recorded span. SurfaceHeight answers height queries from the same two arrays.
 */
#include "game/world/EnvironmentWaveSurface.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {
constexpr float kSurfaceDepth = -30; // the strip is drawn in front of the water body
constexpr float kSkyDepth = 2;       // the sky behind the fish, in front of the backdrop
constexpr float kSkyOverlap = 0.05f; // world units

// A zero scale gives 1 rather than infinity, which would otherwise spread into child scales and
// collider points.
float SafeInverse(float v) {
    return v != 0 ? 1.0f / v : 1.0f;
}

// NONE, or a value outside the enum, hands back the layer the object already has. Acid goes to the
// layer called "Death", not to one of its own name.
int SurfaceLayer(EnvironmentWaveSurface::Layers kind, int unchanged) {
    using L = EnvironmentWaveSurface::Layers;
    switch (kind) {
    case L::Water:
        return engine::Layers::NameToLayer("Water");
    case L::Sand:
        return engine::Layers::NameToLayer("Sand");
    case L::Lava:
        return engine::Layers::NameToLayer("Lava");
    case L::Acid:
        return engine::Layers::NameToLayer("Death");
    case L::NONE:
        break;
    }
    return unchanged;
}
} // namespace

// The order matters: the meshes must exist before their buffers are filled, and heightFieldSize
// must be set before BuildIndices, which derives the index count from it.
void EnvironmentWaveSurface::Awake() {
    engine::GameObject& go = gameObject();
    // The scale is the surface's size in world units (the object normally sits at the root).
    const engine::Vec3 s = transform().lossyScale();
    // The y value is the flat bottom edge of the water body, relative to the object: a y scale of
    // 20 puts it at -20.
    bottomLeft = {-s.x, -s.y};

    // Both meshes are built in world units, so their objects undo the surface's scale.
    const engine::Vec3 unit{SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
    const int waterLayer = engine::Layers::NameToLayer("Water");
    // Each child sits exactly on the surface object, with the inverse scale cancelling the
    // parent's. With an x scale of 200 the child gets 0.005, so one mesh unit stays one world
    // unit.
    auto makeChild = [&](const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> mat) {
        engine::GameObject* child = scene().CreateGameObject(name, &go);
        child->layer = waterLayer;
        child->transform().SetLocalPosition({});
        child->transform().SetLocalEulerAngles({});
        child->transform().SetLocalScale(unit);
        child->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
        child->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(mat);
    };
    // The strip's material is used as it is, shared with its other users; only the body gets a
    // copy. Without a waterMaterial the body's renderer gets null.
    waterMat = waterMaterial ? std::make_shared<engine::Material>(*waterMaterial) : nullptr;
    waterMesh = std::make_shared<engine::Mesh>("Water");
    waterMesh->MarkDynamic();
    surfaceMesh = std::make_shared<engine::Mesh>("WaterSurface");
    surfaceMesh->MarkDynamic();
    makeChild("Water", waterMesh, waterMat);
    makeChild("WaterSurface", surfaceMesh, surfaceMaterial);
    // Without a sky height skyMesh stays null and the sky buffers stay empty, which the later
    // steps test for.
    if (skyHeight > 0) {
        skyMesh = std::make_shared<engine::Mesh>("Sky");
        skyMesh->MarkDynamic();
        makeChild("Sky", skyMesh, std::make_shared<engine::Material>("Sky"));
    }

    // Despite its name, segments counts points; there is one quad fewer. A width of 205 at 0.1 per
    // unit gives 20.5, rounded up to 21 points, so 20 quads and 80 vertices. The minimum of 2
    // guarantees one quad.
    segments = std::max(2, static_cast<int>(std::ceil(segmentsPerUnit * s.x)));
    const size_t verts = static_cast<size_t>(4 * (segments - 1));
    waterVertices.assign(verts, {});
    waterUVs.assign(verts, {});
    waterSurfaceVertices.assign(verts, {});
    waterSurfaceColors.assign(verts, surfaceColour);
    waterColors.assign(verts, engine::Color::white);
    for (size_t v = 0; v + 3 < verts; v += 4) // top pair opaque, bottom pair clear
        waterColors[v + 2] = waterColors[v + 3] = engine::Color::white.WithAlpha(0);
    if (skyMesh) {
        skyVertices.assign(verts, {});
        skyColors.assign(verts, skyHorizonColour);
        for (size_t v = 0; v + 3 < verts; v += 4)
            skyColors[v] = skyColors[v + 1] = skyZenithColour;
        skyMesh->vertices.assign(verts, {});
        skyMesh->colors.assign(verts, skyHorizonColour);
    }
    waveX.assign(static_cast<size_t>(segments), 0);
    waveY.assign(static_cast<size_t>(segments), 0);
    wavePoints.assign(static_cast<size_t>(segments), {});
    // Replaces the default of 64, so the loops over the height field match the arrays just sized.
    heightFieldSize = segments;
    scale = s.x;

    // The meshes' buffers are sized once; every frame rewrites the vertices in place. The
    // uvs and the index lists depend only on the segment count, so they are written now.
    for (size_t v = 0; v + 3 < verts; v += 4) {
        waterUVs[v] = {0, 1};
        waterUVs[v + 1] = {1, 1};
        waterUVs[v + 2] = {0, 0};
        waterUVs[v + 3] = {1, 0};
    }
    waterMesh->vertices.assign(verts, {});
    waterMesh->uv = waterUVs;
    waterMesh->colors = waterColors;
    surfaceMesh->vertices.assign(verts, {});
    surfaceMesh->colors.assign(verts, surfaceColour);
    BuildIndices();

    // All points start at zero; GenerateHeightField replaces them with the real surface.
    m_collider = go.AddComponent<engine::EdgeCollider2D>();
    m_collider->SetPoints(std::vector<engine::Vec2>(static_cast<size_t>(segments)));

    // Only the surface object, which carries the collider, takes the chosen layer. The mesh
    // children stay on "Water".
    go.layer = SurfaceLayer(layer, go.layer);
    if (!cam.alive()) cam = engine::Camera::main();
}

// Without an active camera it returns before the clock advances, so the waves stand still and go
// on from the same phase later.
void EnvironmentWaveSurface::Update() {
    if (!cam.alive()) cam = engine::Camera::main();
    engine::Camera* c = cam.get();
    if (!c || !c->isActiveAndEnabled()) return;
    elapsed += engine::Time::deltaTime();
    int first = 0, last = heightFieldSize - 1;
    VisibleRange(*c, first, last);
    GenerateHeightField(elapsed, first, last);
    // Uses the recorded span rather than first and last, because GenerateHeightField may have
    // clamped them.
    UpdateVertices(spanFirst, spanLast);
}

// Starts from the full range, so each early return leaves the whole surface selected.
void EnvironmentWaveSurface::VisibleRange(const engine::Camera& c, int& first, int& last) const {
    const int n = heightFieldSize;
    first = 0;
    last = n - 1;
    if (n < 2) return;
    // The view's extent in x at the depths of both meshes (the strip is nearer).
    const engine::Vec3 origin = transform().position();
    const engine::Mat4 w2c = c.worldToCameraMatrix();
    const float depth = w2c.MultiplyPoint3x4(origin).z;
    float x0 = 1e30f, x1 = -1e30f;
    for (float d : {depth, depth + kSurfaceDepth}) {
        // Keeps the sampled depth from falling behind the near plane when the surface or the strip
        // is closer than that.
        const float z = std::max(d, c.nearClipPlane);
        // All four corners are tested, so a tilted or rotated view is still covered by its
        // smallest and largest x.
        for (float vx : {0.0f, 1.0f})
            for (float vy : {0.0f, 1.0f}) {
                const float wx = c.ViewportToWorldPoint({vx, vy, z}).x;
                x0 = std::min(x0, wx);
                x1 = std::max(x1, wx);
            }
    }
    // Written as a negation so that it also holds when the corners are NaN: the comparisons then
    // leave x0 and x1 at their start values.
    if (!(x0 <= x1)) return; // no sensible view: all of it
    // Half a view either side, and as far as the chop can carry a point sideways.
    float drift = 0;
    // A wave's cosine term moves a point by at most amplitude times q, so the sum of these bounds
    // the shift of all waves together.
    for (const WaveData& w : waves)
        drift += std::abs(w.amplitude * w.q);
    const float margin = (x1 - x0) * 0.5f + drift;
    const float spacing = scale / static_cast<float>(n - 1);
    if (!(spacing > 0)) return;
    // Turns world x into point indices. With the object at 0, points 10 apart, a view from 60 to
    // 100 and no drift, the margin is 20 and the range is points 4 to 12.
    const float left = (x0 - origin.x - margin) / spacing;
    const float right = (x1 - origin.x + margin) / spacing;
    // Clamped while still float, so a far-off view can't overflow the conversion to int. Stopping
    // first at n - 2 leaves room for last, so one segment remains even when the view misses the
    // surface.
    first = static_cast<int>(std::clamp(std::floor(left), 0.0f, static_cast<float>(n - 2)));
    last = static_cast<int>(
        std::clamp(std::ceil(right), static_cast<float>(first + 1), static_cast<float>(n - 1)));
}

void EnvironmentWaveSurface::GenerateHeightField(float time) {
    GenerateHeightField(time, 0, heightFieldSize - 1);
}

// Refreshes each wave's derived values, sums the waves at the chosen points, then passes the
// result to the collider. Points outside the range are not written.
void EnvironmentWaveSurface::GenerateHeightField(float time, int first, int last) {
    const int n = heightFieldSize;
    if (n < 1 || static_cast<int>(waveX.size()) < n || static_cast<int>(waveY.size()) < n) return;
    first = std::clamp(first, 0, n - 1);
    last = std::clamp(last, first, n - 1);
    spanFirst = first;
    spanLast = last;
    const float count = static_cast<float>(waves.size());
    for (WaveData& w : waves) {
        if (w.waveLength > 0) {
            // Radians per world unit; times speed it gives radians per unit of time. A wave length
            // of 10 at speed 5 repeats every 2 time units, and a positive speed moves the crests
            // towards negative x.
            w.frequency = 2 * engine::Mathf::PI / w.waveLength;
            w.phaseOffset = w.speed * w.frequency;
            // A wave without height has no chop to share; dividing would make the points NaN.
            const float denom = w.amplitude * w.frequency * count;
            // The amplitude cancels out when q is multiplied by it below, so the sideways shift
            // depends on chop, wave length and wave count. With chop 1, length 10 and two waves,
            // it is at most about 0.8.
            w.q = denom != 0 ? w.chop / denom : 0;
        } else {
            // With all three at zero, the angle is 0 and the wave adds neither height nor shift.
            w.frequency = w.phaseOffset = w.q = 0;
        }
    }
    const float lastPoint = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    for (int i = first; i <= last; ++i) {
        float x = static_cast<float>(i) / lastPoint * scale;
        float y = 0;
        for (const WaveData& w : waves) {
            // x already includes the shift of the waves before this one, so the order of the waves
            // list affects the shape.
            const float angle = x * w.frequency + w.phaseOffset * time;
            x += w.amplitude * w.q * std::cos(angle);
            y += w.amplitude * std::sin(angle);
        }
        waveX[static_cast<size_t>(i)] = x;
        waveY[static_cast<size_t>(i)] = y;
    }
    // The collider sits on the scaled object itself, not on a child with the inverse scale, so its
    // points are divided by the scale here.
    const engine::Vec3 s = transform().lossyScale();
    const float ix = SafeInverse(s.x), iy = SafeInverse(s.y);
    const size_t pts = std::min(wavePoints.size(), static_cast<size_t>(last + 1));
    for (size_t i = static_cast<size_t>(first); i < pts; ++i)
        wavePoints[i] = {waveX[i] * ix, waveY[i] * iy};
    if (engine::EdgeCollider2D* col = m_collider.get())
        col->SetPoints(std::span<const engine::Vec2>(wavePoints.data() + first,
                                                     pts - static_cast<size_t>(first)));
}

void EnvironmentWaveSurface::UpdateVertices(int first, int last) {
    const size_t verts = waterVertices.size();
    // The meshes hold the span's segments only, from its first point on.
    const size_t used = static_cast<size_t>(std::max(0, 4 * (last - first)));
    for (int i = first; i < last; ++i) {
        // Packed from vertex 0 whatever the span: with first at 4, segment 6 fills vertices 8 to
        // 11.
        const size_t v = static_cast<size_t>(4 * (i - first));
        if (v + 3 >= verts) break;
        const float x0 = waveX[static_cast<size_t>(i)];
        const float x1 = waveX[static_cast<size_t>(i + 1)];
        // Each segment runs from its point to the next one: a smooth line, not steps.
        const float y0 = waveY[static_cast<size_t>(i)];
        const float y1 = waveY[static_cast<size_t>(i + 1)];
        // Corner order is top left, top right, bottom left, bottom right; quadIndices and the
        // colour and uv buffers rely on it.
        waterVertices[v] = {x0, y0, 0};
        waterVertices[v + 1] = {x1, y1, 0};
        waterVertices[v + 2] = {x0, bottomLeft.y, 0};
        waterVertices[v + 3] = {x1, bottomLeft.y, 0};
        waterSurfaceVertices[v] = {x0, y0 + surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 1] = {x1, y1 + surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 2] = {x0, y0 - surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 3] = {x1, y1 - surfaceThickness, kSurfaceDepth};
        if (v + 3 < skyVertices.size()) {
            // Opaque: each piece reaches a little into the next, so no seam shows between.
            const float x1o = x1 + kSkyOverlap;
            skyVertices[v] = {x0, y0 + skyHeight, kSkyDepth};
            skyVertices[v + 1] = {x1o, y1 + skyHeight, kSkyDepth};
            skyVertices[v + 2] = {x0, y0, kSkyDepth};
            skyVertices[v + 3] = {x1o, y1, kSkyDepth};
        }
    }
    const size_t count = std::min(used, verts);
    // Refilled on each call, so a change of surfaceColour shows up at once. The body and sky
    // colours keep their values from Awake.
    std::fill(waterSurfaceColors.begin(), waterSurfaceColors.begin() + count, surfaceColour);
    // The buffers were sized for the whole surface at creation, so none of this allocates.
    const size_t indexCount = count / 4 * 6;
    for (engine::Mesh* m : {waterMesh.get(), surfaceMesh.get(), skyMesh.get()}) {
        if (!m) continue;
        const size_t had = m->triangles.size();
        // An index depends only on its place in the list, so shrinking keeps a valid start and
        // growing fills just the new tail. Index 7, for instance, belongs to quad 1 and is 4 + 1 =
        // 5.
        m->triangles.resize(indexCount);
        for (size_t i = had; i < indexCount; ++i)
            m->triangles[i] = static_cast<uint32_t>(4 * (i / 6)) + quadIndices[i % 6];
    }
    if (waterMesh) {
        waterMesh->vertices.assign(waterVertices.begin(), waterVertices.begin() + count);
        waterMesh->uv.assign(waterUVs.begin(), waterUVs.begin() + count);
        waterMesh->colors.assign(waterColors.begin(), waterColors.begin() + count);
        waterMesh->RecalculateBounds();
    }
    if (surfaceMesh) {
        surfaceMesh->vertices.assign(waterSurfaceVertices.begin(),
                                     waterSurfaceVertices.begin() + count);
        surfaceMesh->colors.assign(waterSurfaceColors.begin(), waterSurfaceColors.begin() + count);
        surfaceMesh->RecalculateBounds();
    }
    if (skyMesh && skyVertices.size() >= count) {
        skyMesh->vertices.assign(skyVertices.begin(), skyVertices.begin() + count);
        skyMesh->colors.assign(skyColors.begin(), skyColors.begin() + count);
        skyMesh->RecalculateBounds();
    }
}

// Writes two triangles per quad for the full surface; quad 2 gets 8, 9, 10 and 10, 9, 11.
// UpdateVertices later trims or regrows these lists.
void EnvironmentWaveSurface::BuildIndices() {
    const size_t count = static_cast<size_t>(std::max(0, 6 * (heightFieldSize - 1)));
    for (engine::Mesh* m : {waterMesh.get(), surfaceMesh.get(), skyMesh.get()}) {
        if (!m) continue;
        m->triangles.resize(count);
        for (size_t i = 0; i * 6 < count; ++i)
            for (size_t j = 0; j < 6; ++j)
                m->triangles[i * 6 + j] = static_cast<uint32_t>(4 * i) + quadIndices[j];
    }
}

// Scans from the left for the first segment whose right point lies beyond x, since chop makes the
// spacing uneven. Between points (10, 1) and (20, 3), x = 15 gives 2, or 1 when snapped.
float EnvironmentWaveSurface::SurfaceHeight(float x, bool snappedHeight) const {
    const int n = std::min(heightFieldSize, static_cast<int>(std::min(waveX.size(), waveY.size())));
    if (n < 2) return 0;
    for (int i = 0; i + 1 < n; ++i) {
        const size_t a = static_cast<size_t>(i), b = a + 1;
        if (x < waveX[b]) {
            if (snappedHeight) return waveY[a];
            const float span = waveX[b] - waveX[a];
            // Two points at the same x would divide by zero; the left height is used then.
            const float t = span != 0 ? (x - waveX[a]) / span : 0;
            return engine::Mathf::Lerp(waveY[a], waveY[b], t);
        }
    }
    return 0;
}

} // namespace game
