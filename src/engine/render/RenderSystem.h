#pragma once
// Turns the scene's cameras and renderers into a FrameDrawList. Per frame: every enabled
// renderer hands over its geometry once; then each enabled camera, lowest depth first, gets
// its pass: clear settings, the sky (when it clears to the sky), and the renderers on layers
// in its culling mask that intersect its view, far ones first (then by sortingOrder, then by
// creation), projected to pixels, tinted by their material colour and fogged by view depth.
// A triangle with a corner nearer than the near plane, or wholly beyond the far plane, is
// left out whole (no clipping: the game's geometry is small against its view).
// The buffers here and in the FrameDrawList are reused, so a steady frame does not allocate.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Mesh;
class Renderer;

class RenderSystem {
public:
    // Rows of the sky band; enough for a smooth vertical blend.
    static constexpr int kSkyRows = 24;

    void Build(FrameDrawList& out);

private:
    struct Item {
        const Mesh* mesh = nullptr;
        Mat4 matrix;
        Bounds bounds;
        Color tint;
        Vec2 uvOffset, uvScale;
        uint32_t layerBit = 0;
        int sortingOrder = 0;
        uint64_t id = 0;
        Renderer* renderer = nullptr; // null for one-frame meshes
    };
    struct Sorted {
        float depth;
        int order;
        uint64_t id;
        uint32_t item;
    };

    void Gather();
    void BuildPass(const Camera& cam, FrameDrawList::CameraPass& pass, int screenH);
    void EmitSky(const Camera& cam, DrawList& list, float vx, float vy, float vw, float vh);
    // pixelRect and slope (the half extents at depth 1) are the camera's, worked out once
    // per pass.
    void EmitItem(const Camera& cam, const Item& item, const Mat4& worldToCamera,
                  const Rect& pixelRect, Vec2 slope, DrawList& list, int screenH);

    std::vector<Item> m_items;
    std::vector<Sorted> m_sorted;
    std::vector<Camera*> m_cameras;
    std::vector<DrawVertex> m_verts;
    std::vector<float> m_viewZ;
    std::vector<uint32_t> m_indices;
};

} // namespace engine
