/*
 * Turns the active renderers and the queued one-frame meshes into screen-space triangle lists, one
 * pass per camera. Build has Gather collect the drawable meshes once, then BuildPass culls and
 * sorts them for each camera and hands them to EmitItem, with EmitSky going first where a sky is
 * drawn. Items hold plain mesh pointers, so renderers and queue must keep their meshes until the
 * passes are built, which is why the queue is cleared last. The sort, vertex, depth and index
 * buffers are members refilled at each use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Tessellator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyGradient.h"

namespace engine {

namespace {

// One-frame meshes sort after renderers at the same depth and order.
constexpr uint64_t kQueuedIdBase = std::numeric_limits<uint64_t>::max() / 2;

} // namespace

void RenderSystem::Gather() {
    m_items.clear();
    for (Renderer* r : Renderer::Registered()) {
        if (!r->isActiveAndEnabled()) continue;
        Item it;
        it.matrix = Mat4::Identity();
        // The renderer supplies both mesh and placement; a particle system rebuilds its mesh
        // during this call.
        it.mesh = r->GetGeometry(it.matrix);
        // Leaves out meshes with nothing to draw before their bounds are used for culling.
        if (!it.mesh || it.mesh->vertices.empty() || it.mesh->triangles.empty()) continue;
        it.bounds = it.mesh->bounds.Transformed(it.matrix);
        const Material* mat = r->sharedMaterial.get();
        it.tint = mat ? mat->color : Color::white;
        it.uvOffset = mat ? mat->mainTextureOffset : Vec2{};
        it.uvScale = mat ? mat->mainTextureScale : Vec2{1, 1};
        it.layerBit = Layers::Bit(r->gameObject().layer);
        it.sortingOrder = r->sortingOrder;
        it.id = r->m_drawId;
        it.renderer = r;
        m_items.push_back(it);
    }
    const auto& queued = Graphics::Queued();
    const int frame = Time::frameCount();
    for (size_t i = 0; i < queued.size(); ++i) {
        const Graphics::QueuedMesh& q = queued[i];
        // Only entries queued during the current frame are drawn; others are passed over and go
        // when Build clears the queue.
        if (q.frame != frame || q.mesh->vertices.empty() || q.mesh->triangles.empty()) continue;
        Item it;
        it.mesh = q.mesh.get();
        it.matrix = q.matrix;
        it.bounds = q.mesh->bounds.Transformed(q.matrix);
        it.tint = q.material ? q.material->color : Color::white;
        it.uvOffset = q.material ? q.material->mainTextureOffset : Vec2{};
        it.uvScale = q.material ? q.material->mainTextureScale : Vec2{1, 1};
        it.layerBit = Layers::Bit(q.layer);
        // The queue index keeps meshes of equal depth and order in the order they were queued.
        it.id = kQueuedIdBase + i;
        m_items.push_back(it);
    }
}

void RenderSystem::Build(FrameDrawList& out) {
    // EmitItem's callers stamp this number on the renderers they draw, so a renderer whose
    // m_visibleBuild equals it passed some camera's culling in this build.
    ++Renderer::s_buildId;
    const int sw = Screen::width(), sh = Screen::height();
    out.width = sw;
    out.height = sh;
    // Runs once, before any pass, because all cameras share the same items.
    Gather();

    m_cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) m_cameras.push_back(c);
    // Registration order breaks ties, so equal depths keep a fixed order. An insertion sort:
    // stable like std::stable_sort, without its scratch buffer from the heap every frame.
    for (size_t i = 1; i < m_cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);

    // A camera that clears the whole screen hides every camera drawn before it (the tank
    // behind the menus covers the frozen world): those passes are not built at all.
    size_t first = 0;
    // The last full-screen clearing camera wins. With a full solid camera, a depth-only one and
    // another full solid one, first becomes 2 and a single pass is built.
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        const Camera& c = *m_cameras[i];
        // Without a colour clear, the earlier cameras' picture stays visible underneath, so such a
        // camera hides nothing.
        if (c.clearFlags != CameraClearFlags::SolidColor &&
            c.clearFlags != CameraClearFlags::Skybox)
            continue;
        const Rect pr = c.pixelRect();
        if (pr.x <= 0 && pr.y <= 0 && pr.x + pr.width >= static_cast<float>(sw) &&
            pr.y + pr.height >= static_cast<float>(sh))
            first = i;
    }
    out.passes.resize(m_cameras.size() - first);
    for (size_t i = first; i < m_cameras.size(); ++i) {
        // Passes are reused between builds, so the old triangles must go before new ones are
        // added.
        out.passes[i - first].list.Clear();
        BuildPass(*m_cameras[i], out.passes[i - first], sh);
    }
    // The one-frame meshes are spent; the queue keeps its capacity.
    Graphics::ClearQueue();
}

void RenderSystem::BuildPass(const Camera& cam, FrameDrawList::CameraPass& pass, int screenH) {
    const Rect pr = cam.pixelRect();
    // Top-left origin for the backend.
    const float vx = pr.x, vw = pr.width, vh = pr.height;
    // Camera rects measure y from the bottom. On a screen 1080 high, a rect with y 0 and height
    // 540 is the lower half and starts at 540 from the top.
    const float vy = static_cast<float>(screenH) - (pr.y + pr.height);
    pass.viewportX = vx;
    pass.viewportY = vy;
    pass.viewportW = vw;
    pass.viewportH = vh;
    pass.depth = cam.depth;
    pass.blur = cam.blur;
    const Material* sky = RenderSettings::skybox.get();
    switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
        pass.clear = true;
        pass.clearColor = sky ? SkyGradient::Evaluate(*sky, 0) : cam.backgroundColor;
        break;
    case CameraClearFlags::SolidColor:
        pass.clear = true;
        pass.clearColor = cam.backgroundColor;
        break;
    case CameraClearFlags::Depth:
    case CameraClearFlags::Nothing:
        pass.clear = false;
        break;
    }
    // The clear settings are already filled in; an empty viewport just gets no triangles.
    if (vw <= 0 || vh <= 0) return;
    if (cam.clearFlags == CameraClearFlags::Skybox && sky) EmitSky(cam, pass.list, vx, vy, vw, vh);

    const Mat4 w2c = cam.worldToCameraMatrix();
    // Half the view's width and height at depth 1. EmitItem scales it by depth for a perspective
    // camera and uses it unchanged for an orthographic one.
    const Vec2 slope = cam.HalfExtentsAt(1);
    m_sorted.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& it = m_items[i];
        if ((cam.cullingMask & it.layerBit) == 0) continue;
        if (!cam.IsVisible(it.bounds, w2c)) continue;
        // One depth, taken at the centre of the box, stands for the whole mesh; its triangles keep
        // their own order.
        const float depth = w2c.MultiplyPoint3x4(it.bounds.center).z;
        m_sorted.push_back({depth, it.sortingOrder, it.id, static_cast<uint32_t>(i)});
    }
    // Paints from back to front, so an item at depth 10 comes before one at depth 5 and is covered
    // by it. The id settles remaining ties, since std::sort promises no order for equal elements.
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.depth != b.depth) return a.depth > b.depth; // far first
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    for (const Sorted& s : m_sorted) {
        const Item& it = m_items[s.item];
        // One-frame meshes have no renderer to stamp.
        if (it.renderer) it.renderer->m_visibleBuild = Renderer::s_buildId;
        EmitItem(cam, it, w2c, pr, slope, pass.list, screenH);
    }
}

void RenderSystem::EmitSky(const Camera& cam, DrawList& list, float vx, float vy, float vw,
                           float vh) {
    const SkyGradient sky(*RenderSettings::skybox);
    // The view ray through each row, turned by the camera; an orthographic camera shows
    // the band as a 60 degree lens would.
    const float fov = cam.orthographic ? 60.0f : cam.fieldOfView;
    // Height of the view's upper edge at distance 1: about 0.577 for 60 degrees.
    const float slope = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const Quat rot = cam.transform().rotation();
    m_verts.clear();
    m_indices.clear();
    // kSkyRows bands need one more row of vertices than there are bands. The colour depends only
    // on height, so two vertices per row are enough.
    for (int r = 0; r <= kSkyRows; ++r) {
        const float v = static_cast<float>(r) / kSkyRows; // 0 bottom .. 1 top
        // v = 0 looks along the bottom edge, 0.5 straight ahead and 1 along the top. Normalizing
        // makes dir.y a pure measure of how far the ray points up.
        const Vec3 dir = (rot * Vec3{0, (2 * v - 1) * slope, 1}).Normalized();
        const Color32 c = sky.At(dir.y).ToColor32();
        const float y = vy + vh * (1 - v);
        for (int side = 0; side < 2; ++side) {
            DrawVertex dv;
            dv.x = vx + (side ? vw : 0);
            dv.y = y;
            dv.r = c.r;
            dv.g = c.g;
            dv.b = c.b;
            dv.a = 255;
            dv.u = static_cast<float>(side);
            dv.v = v;
            m_verts.push_back(dv);
        }
    }
    // Row r owns vertices 2r (left) and 2r + 1 (right). The first band becomes the triangles 0, 1,
    // 3 and 0, 3, 2.
    for (uint32_t r = 0; r < static_cast<uint32_t>(kSkyRows); ++r) {
        const uint32_t a = 2 * r, b = a + 2;
        m_indices.insert(m_indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    list.AddTriangles(m_verts.data(), m_verts.size(), m_indices.data(), m_indices.size());
}

void RenderSystem::EmitItem(const Camera& cam, const Item& it, const Mat4& w2c, const Rect& pr,
                            Vec2 slope, DrawList& list, int screenH) {
    const Mat4 m = w2c * it.matrix;
    const Mesh* pick = it.mesh;
    if (pick->coarser) {
        // Pixels one unit of the mesh covers here: the coarsest copy that is fine at that.
        const Vec3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
        // Camera-space length of the longer mesh axis, turned into pixels. At scale 1, with a
        // viewport 1000 high and slope.y 5, an orthographic camera gives 100 pixels per unit.
        // Perspective also divides by the depth of the mesh's origin, kept above zero.
        float ppu = std::max(ax.Length(), ay.Length()) * 0.5f * pr.height / slope.y;
        if (!cam.orthographic) ppu /= std::max(m.MultiplyPoint3x4({0, 0, 0}).z, 1e-6f);
        // Steps down the chain while the next copy is still fine enough. At 100 pixels per unit,
        // with thresholds of 200 and then 50, it takes one step and stops.
        while (pick->coarser && ppu <= pick->coarserPixelsPerUnit)
            pick = pick->coarser.get();
    }
    const Mesh& mesh = *pick;
    const size_t n = mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == n;
    const bool hasUv = mesh.uv.size() == n;
    const bool hasFringe = mesh.fringe.size() == n;
    const float vx = pr.x, vw = pr.width, vh = pr.height;
    const Color fogColor = RenderSettings::fogColor;
    m_verts.resize(n);
    m_viewZ.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = m.MultiplyPoint3x4(mesh.vertices[i]);
        // Keeps the true depth for the near and far tests below, whatever the clamp does to the
        // projection.
        m_viewZ[i] = p.z;
        float nx, ny;
        if (cam.orthographic) {
            nx = p.x / slope.x;
            ny = p.y / slope.y;
        } else {
            // Keeps the division finite for vertices at or behind the camera.
            const float z = p.z > 1e-6f ? p.z : 1e-6f;
            nx = p.x / (slope.x * z);
            ny = p.y / (slope.y * z);
        }
        DrawVertex& dv = m_verts[i];
        // Maps -1..1 onto the viewport: nx = 0 in one 800 wide lands 400 pixels from its left
        // edge. The next line does the same for y and flips it to a top-left origin.
        dv.x = vx + (nx * 0.5f + 0.5f) * vw;
        dv.y = static_cast<float>(screenH) - (pr.y + (ny * 0.5f + 0.5f) * vh);
        if (hasFringe && (mesh.fringe[i].x != 0 || mesh.fringe[i].y != 0)) {
            // Anti-aliasing fringes are a pixel wide on screen whatever the scale or zoom.
            const Vec2 f = mesh.fringe[i];
            // A direction, so the matrix's translation must not apply. It is then scaled to pixels
            // like the position, with y negated because screen y runs downwards.
            const Vec3 d = m.MultiplyVector({f.x, f.y, 0});
            const float k = cam.orthographic ? 1.0f : 1.0f / (p.z > 1e-6f ? p.z : 1e-6f);
            const Vec2 o = Tessellator::FringeOffset(
                {d.x * k / slope.x * 0.5f * vw, -d.y * k / slope.y * 0.5f * vh}, f);
            dv.x += o.x;
            dv.y += o.y;
        }
        Color c = hasColors ? mesh.colors[i] * it.tint : it.tint;
        const float f = RenderSettings::FogFactor(p.z);
        // Fog blends the colour but leaves alpha alone, so soft edges stay soft. With f = 0.25, a
        // red of 1 and a fog red of 0.5 give 0.875.
        if (f > 0) {
            c.r += (fogColor.r - c.r) * f;
            c.g += (fogColor.g - c.g) * f;
            c.b += (fogColor.b - c.b) * f;
        }
        const Color32 c32 = c.ToColor32();
        dv.r = c32.r;
        dv.g = c32.g;
        dv.b = c32.b;
        dv.a = c32.a;
        const Vec2 uv = hasUv ? mesh.uv[i] : Vec2{};
        dv.u = uv.x * it.uvScale.x + it.uvOffset.x;
        dv.v = uv.y * it.uvScale.y + it.uvOffset.y;
    }
    m_indices.clear();
    const float nearZ = cam.nearClipPlane, farZ = cam.farClipPlane;
    bool bad = mesh.triangles.size() % 3 != 0;
    // Drops an incomplete last triangle: 7 indices are read as 6, and the mesh is marked bad.
    const size_t tcount = mesh.triangles.size() - mesh.triangles.size() % 3;
    for (size_t t = 0; t < tcount; t += 3) {
        const uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // Must come before the m_viewZ reads, which a stray index would take past the end.
        if (a >= n || b >= n || c >= n) {
            bad = true;
            continue;
        }
        const float za = m_viewZ[a], zb = m_viewZ[b], zc = m_viewZ[c];
        // Triangles are not cut at the planes. One corner in front of the near plane drops the
        // whole triangle, while at the far plane all three must lie beyond it.
        if (za < nearZ || zb < nearZ || zc < nearZ) continue;
        if (za > farZ && zb > farZ && zc > farZ) continue;
        m_indices.insert(m_indices.end(), {a, b, c});
    }
    // The flag sits on the mesh actually picked, so a coarser copy warns separately from the full
    // one.
    if (bad && !mesh.warnedInvalid) {
        mesh.warnedInvalid = true;
        Log::Warning("Mesh '" + mesh.name + "' has triangles with indices outside its " +
                     std::to_string(n) + " vertices; they are not drawn");
    }
    // With every triangle dropped, the vertices are not worth adding.
    if (m_indices.empty()) return;
    list.AddTriangles(m_verts.data(), m_verts.size(), m_indices.data(), m_indices.size());
}

} // namespace engine
