#include "game/world/EnvironmentWaveSurface.h"

#include <algorithm>
#include <cmath>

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

float SafeInverse(float v) {
    return v != 0 ? 1.0f / v : 1.0f;
}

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

void EnvironmentWaveSurface::Awake() {
    engine::GameObject& go = gameObject();
    // The scale is the surface's size in world units (the object normally sits at the root).
    const engine::Vec3 s = transform().lossyScale();
    bottomLeft = {-s.x, -s.y};

    // Both meshes are built in world units, so their objects undo the surface's scale.
    const engine::Vec3 unit{SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
    const int waterLayer = engine::Layers::NameToLayer("Water");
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
    waterMat = waterMaterial ? std::make_shared<engine::Material>(*waterMaterial) : nullptr;
    waterMesh = std::make_shared<engine::Mesh>("Water");
    waterMesh->MarkDynamic();
    surfaceMesh = std::make_shared<engine::Mesh>("WaterSurface");
    surfaceMesh->MarkDynamic();
    makeChild("Water", waterMesh, waterMat);
    makeChild("WaterSurface", surfaceMesh, surfaceMaterial);

    segments = std::max(2, static_cast<int>(std::ceil(segmentsPerUnit * s.x)));
    const size_t verts = static_cast<size_t>(4 * (segments - 1));
    waterVertices.assign(verts, {});
    waterUVs.assign(verts, {});
    waterSurfaceVertices.assign(verts, {});
    waterSurfaceColors.assign(verts, surfaceColour);
    waveX.assign(static_cast<size_t>(segments), 0);
    waveY.assign(static_cast<size_t>(segments), 0);
    wavePoints.assign(static_cast<size_t>(segments), {});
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
    surfaceMesh->vertices.assign(verts, {});
    surfaceMesh->colors.assign(verts, surfaceColour);
    BuildIndices();

    m_collider = go.AddComponent<engine::EdgeCollider2D>();
    m_collider->points.assign(static_cast<size_t>(segments), {});

    go.layer = SurfaceLayer(layer, go.layer);
    if (!cam.alive()) cam = engine::Camera::main();
}

void EnvironmentWaveSurface::Update() {
    if (!cam.alive()) cam = engine::Camera::main();
    engine::Camera* c = cam.get();
    if (!c || !c->isActiveAndEnabled()) return;
    elapsed += engine::Time::deltaTime();
    GenerateHeightField(elapsed);
    UpdateVertices();
}

void EnvironmentWaveSurface::GenerateHeightField(float time) {
    const int n = heightFieldSize;
    if (n < 1 || static_cast<int>(waveX.size()) < n || static_cast<int>(waveY.size()) < n) return;
    const float count = static_cast<float>(waves.size());
    for (WaveData& w : waves) {
        if (w.waveLength > 0) {
            w.frequency = 2 * engine::Mathf::PI / w.waveLength;
            w.phaseOffset = w.speed * w.frequency;
            // A wave without height has no chop to share; dividing would make the points NaN.
            const float denom = w.amplitude * w.frequency * count;
            w.q = denom != 0 ? w.chop / denom : 0;
        } else {
            w.frequency = w.phaseOffset = w.q = 0;
        }
    }
    const float last = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / last * scale;
        float y = 0;
        for (const WaveData& w : waves) {
            const float angle = x * w.frequency + w.phaseOffset * time;
            x += w.amplitude * w.q * std::cos(angle);
            y += w.amplitude * std::sin(angle);
        }
        waveX[static_cast<size_t>(i)] = x;
        waveY[static_cast<size_t>(i)] = y;
    }
    const engine::Vec3 s = transform().lossyScale();
    const float ix = SafeInverse(s.x), iy = SafeInverse(s.y);
    const size_t pts = std::min(wavePoints.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < pts; ++i)
        wavePoints[i] = {waveX[i] * ix, waveY[i] * iy};
    if (engine::EdgeCollider2D* col = m_collider.get())
        col->points.assign(wavePoints.begin(), wavePoints.begin() + static_cast<long>(pts));
}

void EnvironmentWaveSurface::UpdateVertices() {
    const int n = heightFieldSize;
    const size_t verts = waterVertices.size();
    for (int i = 0; i + 1 < n; ++i) {
        const size_t v = static_cast<size_t>(4 * i);
        if (v + 3 >= verts) break;
        const float x0 = waveX[static_cast<size_t>(i)];
        const float x1 = waveX[static_cast<size_t>(i + 1)];
        const float y = waveY[static_cast<size_t>(i)];
        waterVertices[v] = {x0, y, 0};
        waterVertices[v + 1] = {x1, y, 0};
        waterVertices[v + 2] = {x0, bottomLeft.y, 0};
        waterVertices[v + 3] = {x1, bottomLeft.y, 0};
        waterSurfaceVertices[v] = {x0, y + surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 1] = {x1, y + surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 2] = {x0, y - surfaceThickness, kSurfaceDepth};
        waterSurfaceVertices[v + 3] = {x1, y - surfaceThickness, kSurfaceDepth};
    }
    std::fill(waterSurfaceColors.begin(), waterSurfaceColors.end(), surfaceColour);
    if (waterMesh) {
        waterMesh->vertices.assign(waterVertices.begin(), waterVertices.end());
        waterMesh->RecalculateBounds();
    }
    if (surfaceMesh) {
        surfaceMesh->vertices.assign(waterSurfaceVertices.begin(), waterSurfaceVertices.end());
        surfaceMesh->colors.assign(waterSurfaceColors.begin(), waterSurfaceColors.end());
        surfaceMesh->RecalculateBounds();
    }
}

void EnvironmentWaveSurface::BuildIndices() {
    const size_t count = static_cast<size_t>(std::max(0, 6 * (heightFieldSize - 1)));
    for (engine::Mesh* m : {waterMesh.get(), surfaceMesh.get()}) {
        if (!m) continue;
        m->triangles.resize(count);
        for (size_t i = 0; i * 6 < count; ++i)
            for (size_t j = 0; j < 6; ++j)
                m->triangles[i * 6 + j] = static_cast<uint32_t>(4 * i) + quadIndices[j];
    }
}

float EnvironmentWaveSurface::SurfaceHeight(float x, bool snappedHeight) const {
    const int n = std::min(heightFieldSize, static_cast<int>(std::min(waveX.size(), waveY.size())));
    if (n < 2) return 0;
    for (int i = 0; i + 1 < n; ++i) {
        const size_t a = static_cast<size_t>(i), b = a + 1;
        if (x < waveX[b]) {
            if (snappedHeight) return waveY[a];
            const float span = waveX[b] - waveX[a];
            const float t = span != 0 ? (x - waveX[a]) / span : 0;
            return engine::Mathf::Lerp(waveY[a], waveY[b], t);
        }
    }
    return 0;
}

} // namespace game
